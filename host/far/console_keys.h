// Keys in the console's input queue, as a person's keyboard puts them there: a press and, after
// it, a release. Far closes a box on the press of Esc and leaves the release queued, where the
// plug-in's next look at the queue finds it.
#pragma once

// Esc pressed and let go.
void QueueEscapeKeystroke();
// The release alone: what is left after Far closed a box on the press.
void QueueEscapeRelease();

// True when a press of Esc is still queued: nobody took the user's request to stop. Releases do
// not count.
bool EscapePressQueued();

// Far reads what the plug-in left in the queue as ordinary input once the operation is over.
void DiscardQueuedInput();

// The user's request to stop a long operation: Ctrl+Break reported by the host, or Esc waiting in
// the console's input queue.
#pragma once

// 1 when the user has asked to stop, else 0. Never waits: it only takes records already queued,
// and every record before an Esc (or the whole queue when it holds none) is consumed.
int CheckForCancel();

// The Ctrl+Break report alone, read and cleared as above, the console untouched: for work on a
// thread of Far's search, whose keys are Far's own.
int CheckForBreak();

// The life of the one connection to the device: COM and the server object from start-up to
// ExitFAR, the device link from the first open panel to the last one closed.
#pragma once

#include <cstdint>

class ProgressSink;

// The one callback object handed to the server, with the module's reference to it, from
// start-up to ExitFAR.
extern ProgressSink* SinkObject;

// Starts COM, creates the server object and registers the sink. 0 when started, -1 when a
// step failed (the failure has been shown).
int StartConnectivity();

// Lets go of the server, gives back the module's reference to the sink, ends COM use.
void StopConnectivity();

// Counts a panel in; the first one connects. False when connecting failed (shown).
bool ConnectFirstPanel();

// Counts a panel out; the last one disconnects.
void DisconnectLastPanel();

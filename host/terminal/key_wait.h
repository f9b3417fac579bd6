// A key waited for on the terminal while curses has given it back (Ctrl+O's own screen): the
// terminal's input read as it comes, without echo, until one key's bytes have arrived.
#pragma once

// Waits for a key and drops it, with the sequence it may start. The wait ends too when the run
// is asked to end (SIGHUP, SIGTERM, or a terminal gone, which it asks for itself), so that the
// run can end its own way. Either way the terminal's settings are put back as they were found.
void WaitForOneKeyUncooked();

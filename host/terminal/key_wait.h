// A key waited for on the terminal while curses has given it back (Ctrl+O's own screen): the
// terminal's input read as it comes, without echo, until one key's bytes have arrived.
#pragma once

// Waits for a key and drops it, with the sequence it may start. The terminal's settings are put
// back as they were found.
void WaitForOneKeyUncooked();

// The keyboard of the terminal the host is typed at, while an operation runs. The terminal hands
// over whole lines, so a lone Esc would reach the host only with the next Enter (and be echoed as
// ^[): while an operation runs it hands over each key at once and echoes nothing. Its settings
// come back when the operation ends or asks a question, and on the ways out of the process that
// skip that: exit, a fatal signal, or RestoreTerminalSettings before an immediate exit.
#pragma once

#include <memory>

#include "host/far/operation_keyboard.h"

// The keyboard behind the file descriptor `input` when it is a terminal; null otherwise, and on
// Windows. Input from a pipe or a file is only read as lines (taking its bytes during an
// operation would eat the commands after it); the Windows console's input queue holds the keys
// itself, where the plug-in finds an Esc without the host.
std::unique_ptr<OperationKeyboard> MakeTerminalKeyboard(int input);

// Puts back the settings that a running operation changed, if any; for a way out that runs no
// exit handlers (std::_Exit).
void RestoreTerminalSettings();

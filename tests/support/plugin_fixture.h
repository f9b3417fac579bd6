// A loaded plug-in between a fake host and a fake server, as Far and the device would have it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "panel/device_panel.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_server.h"

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // SetStartupInfo with tables on the stack that are overwritten afterwards, as Far does.
    void StartPlugin();
    // An open panel, with the host's log cleared.
    HANDLE OpenPanel();
    void Forget() {
        host.Calls.clear();
        server.Calls.clear();
    }

    FakeHost host;
    FakeServer server;
    std::unique_ptr<ServerRegistration> registration;
    bool started = false;
};

// Host structures are 2-byte packed; their fields are compared through a copy, since a
// reference to a misaligned field is not allowed.
template <class T>
T Copy(T value) {
    return value;
}

// The system's one-line text for a code as the box should show it: from the system's table,
// in OEM, without its line end. (Wine and our Linux layer both translate them by locale.)
std::string OneLineSystemText(DWORD code);

// A started plug-in with one open panel, and the logs cleared.
class PanelTest : public PluginTest {
protected:
    void SetUp() override;
    void TearDown() override;
    HANDLE handle = nullptr;
    DevicePanel* panel = nullptr;
};

// Puts the panel at an OEM path, its server spelling made by converting it, as entering the
// folders one by one would.
void PlaceAt(DevicePanel& panel, const std::string& oemPath);

// A character of the ANSI code page that the OEM one shows as a different, 7-bit look-alike
// ('\xC0', A with a grave accent, shows as 'A' in code page 437), found from the conversion
// itself, so that tests run under every code-page pair.
struct LookAlike {
    bool Found;
    char Ansi;
    char Oem;
};
LookAlike FindLookAlike();

// An OEM character that comes back as another from the ANSI code page (a box-drawing character
// in code page 437, say), or 0: a name holding it, sent as its ANSI form, would name another
// file or a pattern.
char FindLossyOemCharacter();

// A selected item as the host hands it over: a file, or a directory.
PluginPanelItem MakeItem(const char* name, bool directory = false);

// The drive letters "A", "C", ... packed from the start of the buffer, single zeros between.
void SetLetters(FakeServer& server, const char* bytes, size_t count);

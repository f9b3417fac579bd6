/*
 * Loads the plug-in between the fake host and the fake server and takes it down again for each
 * test, with helpers for panel paths, items and code-page cases. PluginTest registers the server
 * with COM, StartPlugin hands over the host's tables, and PanelTest adds an open panel. Taking
 * down runs in the opposite order: panel, plug-in, registration, COM.
 */
#include "tests/support/plugin_fixture.h"

#include <cstdio>
#include <cstring>

#include "far/plugin_interface.h"

void PluginTest::SetUp() {
    // COM has to be up before the registration can register its class object.
    CoInitialize(nullptr);
    registration = std::make_unique<ServerRegistration>(&server);
}

void PluginTest::TearDown() {
    // The plug-in leaves while its server and COM are still there. The check for unexpected
    // questions comes last, so that it covers the exit too.
    if (started) ExitFAR();
    registration.reset();
    CoUninitialize();
    EXPECT_EQ(host.UnexpectedQuestions, 0) << "a question had no scripted answer";
}

void PluginTest::StartPlugin() {
    FarStandardFunctions functions;
    PluginStartupInfo info = host.StartupInfo(&functions);
    SetStartupInfo(&info);
    // Far's copies were on its stack; whatever the plug-in kept must be its own.
    std::memset(&functions, 0xCD, sizeof functions);
    std::memset(&info, 0xCD, sizeof info);
    started = true;
}

HANDLE PluginTest::OpenPanel() {
    HANDLE panel = OpenPlugin(OPEN_DISKMENU, 0);
    EXPECT_NE(panel, INVALID_HANDLE_VALUE);
    EXPECT_NE(panel, nullptr);
    return panel;
}

void PanelTest::SetUp() {
    PluginTest::SetUp();
    StartPlugin();
    handle = OpenPanel();
    panel = static_cast<DevicePanel*>(handle);
    // Drops the calls that starting and opening made, so that a test sees only its own.
    Forget();
}

void PanelTest::TearDown() {
    ClosePlugin(handle);
    PluginTest::TearDown();
}

PluginPanelItem MakeItem(const char* name, bool directory) {
    PluginPanelItem item;
    std::memset(&item, 0, sizeof item);
    // A name too long for the field is cut and still ends in a zero.
    std::snprintf(item.FindData.cFileName, sizeof item.FindData.cFileName, "%s", name);
    item.FindData.dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    item.Flags = PPIF_SELECTED;
    return item;
}

void SetLetters(FakeServer& server, const char* bytes, size_t count) {
    std::memset(server.Letters, 0, sizeof server.Letters);
    std::memcpy(server.Letters, bytes,
                count < sizeof server.Letters ? count : sizeof server.Letters);
}

std::string OneLineSystemText(DWORD code) {
    char* text = nullptr;
    // The system allocates the text and stores its address in the variable, hence the cast;
    // LocalFree gives it back once it is copied.
    DWORD length =
        FormatMessageA(0x1300, nullptr, code, 0x400, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    if (length == 0) return "";
    std::string line(text);
    LocalFree(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Converting in place works because CharToOemA allows the same buffer for both.
    CharToOemA(&line[0], &line[0]);
    return line;
}

void PlaceAt(DevicePanel& panel, const std::string& oemPath) {
    // The copy only provides a buffer of the right length for the conversion to overwrite.
    std::string exact = oemPath;
    OemToCharA(oemPath.c_str(), &exact[0]);
    panel.StandAt(oemPath.c_str(), exact.c_str());
}

LookAlike FindLookAlike() {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char ansi[2] = {static_cast<char>(byte), 0};
        char oem[2] = {};
        char back[2] = {};
        CharToOemA(ansi, oem);
        OemToCharA(oem, back);
        unsigned char shown = static_cast<unsigned char>(oem[0]);
        bool letter = (shown >= 'A' && shown <= 'Z') || (shown >= 'a' && shown <= 'z');
        // Both conditions are needed: the character shows as a plain letter, and converting that
        // letter back does not restore it.
        if (letter && back[0] != ansi[0]) return {true, ansi[0], oem[0]};
    }
    return {false, 0, 0};
}

char FindLossyOemCharacter() {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char oem[2] = {static_cast<char>(byte), 0};
        char ansi[2] = {};
        char back[2] = {};
        OemToCharA(oem, ansi);
        CharToOemA(ansi, back);
        if (back[0] != oem[0]) return oem[0];
    }
    return 0;
}

/*
 * Takes the lean host's table of services and replaces three entries, so that message boxes and
 * screen copies do real work on the cell buffer. DrawingStartupInfo must run before the first
 * message, because it fills the pointer through which DrawingMessage counts each box.
 */
#include "bench/drawing_host.h"

#include "bench/drawn_screen.h"
#include "bench/lean_host.h"

namespace {

bool boxesDrawn = true;
// The lean host's Message, which counts the box.
decltype(PluginStartupInfo::Message) countBox;

int FAR_API DrawingMessage(int pluginNumber, DWORD flags, const char* helpTopic,
                           const char* const* items, int itemsNumber, int buttonsNumber) {
    countBox(pluginNumber, flags, helpTopic, items, itemsNumber, buttonsNumber);
    // The box has been counted by now, so switching the drawing off leaves the count of boxes
    // unchanged.
    if (!boxesDrawn) return 0;
    return DrawMessageBox(flags, items, itemsNumber, buttonsNumber);
}

HANDLE FAR_API SaveDrawnScreen(int, int, int, int) {
    return SaveScreenCopy();
}

void FAR_API RestoreDrawnScreen(HANDLE screen) {
    RestoreScreenCopy(screen);
}

}  // namespace

PluginStartupInfo DrawingStartupInfo(FarStandardFunctions& functions) {
    PluginStartupInfo info = LeanStartupInfo(functions);
    // Must be read before the next line overwrites it, or DrawingMessage would call itself without
    // end.
    countBox = info.Message;
    info.Message = DrawingMessage;
    info.SaveScreen = SaveDrawnScreen;
    info.RestoreScreen = RestoreDrawnScreen;
    return info;
}

void DrawBoxes(bool drawn) {
    boxesDrawn = drawn;
}

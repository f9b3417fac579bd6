/*
 * Keeps the information panel's lines and draws them. informationOf holds the side described, or
 * -1 when the panel is closed, and the panel itself stands on the other side. The lines are stored
 * when taken and drawing uses the stored ones, so a redraw asks the plug-in nothing. The callbacks
 * given to the session read the same state, so they must be removed before it goes.
 */
#include "host/full_screen/info_side.h"

#include <cstring>

#include "host/far/display_text.h"
#include "host/screen/panel_screen.h"
#include "host/texts/host_texts.h"

namespace {

std::string FieldText(const char* field, std::size_t size) {
    // The search for the ending zero stops at the field's size, so a field filled to its last byte
    // is read without running past it.
    return DisplayFromOem(std::string(field, strnlen(field, size)));
}

}  // namespace

std::vector<InfoRow> PluginInfoRows(const InfoPanelLine* lines, int count) {
    std::vector<InfoRow> rows;
    // A null array gives no rows, whatever the count says.
    for (int i = 0; lines != nullptr && i < count; ++i) {
        const InfoPanelLine& line = lines[i];
        InfoRow row;
        row.label = FieldText(line.Text, sizeof line.Text);
        row.separator = line.Separator != 0;
        // A separator's data is left out, so its value stays empty.
        if (!row.separator) row.value = FieldText(line.Data, sizeof line.Data);
        rows.push_back(row);
    }
    return rows;
}

std::vector<InfoRow> InformationRows(FullScreen& screen, const OpenPluginInfo* described) {
    // Far's first lines name the computer and the user; the stand-in names itself instead.
    std::vector<InfoRow> rows = {{HostSays(HostText::HostInformationLine), "", false}};
    // The side shows the PC: a separator row with the heading, then the folder's path.
    if (described == nullptr) {
        rows.push_back({HostSays(HostText::PcFolder), "", true});
        rows.push_back({DisplayFromOem(screen.session.Places().pc.OemForm()), "", false});
        return rows;
    }
    const std::vector<InfoRow> plugin =
        PluginInfoRows(described->InfoLines, described->InfoLinesNumber);
    rows.insert(rows.end(), plugin.begin(), plugin.end());
    return rows;
}

void TakeInformation(FullScreen& screen) {
    const int side = screen.informationOf;
    if (side < 0) return;
    if (!ShowsPlugin(screen, side)) {
        screen.information = InformationRows(screen, nullptr);
        return;
    }
    const OpenPluginInfo info = screen.session.Describe(side);
    screen.information = InformationRows(screen, &info);
}

void CloseInformation(FullScreen& screen) {
    if (screen.informationOf < 0) return;
    // Worked out before the reset below, since OtherSide(-1) would give 0 whichever side was
    // covered.
    const int covered = OtherSide(screen.informationOf);
    screen.informationOf = -1;
    screen.information.clear();
    // The side under the panel may have changed meanwhile (the PC folder both sides show).
    TakeSide(screen, covered, true);
}

void InformationKey(FullScreen& screen) {
    if (screen.informationOf >= 0) {
        CloseInformation(screen);
        return;
    }
    // Set first, because TakeInformation reads it to know which side to describe.
    screen.informationOf = ActiveSide(screen);
    TakeInformation(screen);
}

void FollowAnotherPanelRedraws(FullScreen& screen) {
    // Both callbacks hold `screen` by reference and look at informationOf when called, so opening
    // or closing the panel needs no new registration.
    screen.session.SetAnotherPanelRedraw([&screen](int panel) {
        if (screen.informationOf == panel) TakeInformation(screen);
    });
    screen.session.SetInformationPanelSource([&screen] { return screen.informationOf; });
}

void StopFollowingAnotherPanel(HostSession& session) {
    session.SetAnotherPanelRedraw(nullptr);
    session.SetInformationPanelSource(nullptr);
}

void DrawInformationSide(FullScreen& screen, ScreenBuffer& buffer) {
    if (screen.informationOf < 0) return;
    // A panel about the left side (0) is drawn on the right, and the other way round.
    const Rect area = screen.informationOf == 0 ? RightPanelArea(buffer) : LeftPanelArea(buffer);
    DrawInfoPanel(buffer, area, screen.information);
}

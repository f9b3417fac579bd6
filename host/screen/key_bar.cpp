/*
 * Draws one line of numbered key slots and picks the label for each. The modifier selects one row
 * of the host's table and one of the plug-in's labels; for each key the plug-in's text wins and
 * the host's fills the gaps. The host's tables hold text identifiers, not strings, so the wording
 * is looked up at each call.
 */
#include "host/screen/key_bar.h"

#include <algorithm>
#include <optional>

#include "host/texts/host_texts.h"

namespace {

// A key without a label of the host's is empty.
using LabelRow = std::array<std::optional<HostText>, kFunctionKeys>;
using T = HostText;
constexpr std::nullopt_t kNoLabel = std::nullopt;

// Only the keys the host does have labels: a key that would do nothing shows none.
constexpr LabelRow kHostNormal = {
    T::KeyHelp,       T::KeyUserMenu, T::KeyView,       T::KeyEdit, T::KeyCopy,    T::KeyRenameMove,
    T::KeyMakeFolder, T::KeyDelete,   T::KeyConfigMenu, T::KeyQuit, T::KeyPlugins, kNoLabel};
// With no host labels here, the Shift bar shows numbers alone unless the plug-in supplies text.
constexpr LabelRow kHostShift = {kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel,
                                 kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel, kNoLabel};
constexpr LabelRow kHostAlt = {T::KeyLeft, T::KeyRight, kNoLabel, kNoLabel, kNoLabel, kNoLabel,
                               kNoLabel,   kNoLabel,    kNoLabel, kNoLabel, kNoLabel, kNoLabel};
// The entries stand in key order from F1, so moving one assigns its label to another key.
constexpr LabelRow kHostCtrl = {
    T::KeyLeft,     T::KeyRight, T::KeySortName, T::KeySortExtension,
    T::KeySortModified, T::KeySortSize, T::KeyUnsorted, kNoLabel,
    kNoLabel,       kNoLabel,    kNoLabel,       T::KeySort};

const LabelRow& HostRow(KeyBarModifier modifier) {
    switch (modifier) {
        case KeyBarModifier::Shift:
            return kHostShift;
        case KeyBarModifier::Alt:
            return kHostAlt;
        case KeyBarModifier::Ctrl:
            return kHostCtrl;
        case KeyBarModifier::None:
            break;
    }
    // None, and any value outside the enumeration, ends here with the plain row.
    return kHostNormal;
}

// Returns a reference into `labels`, which must outlive its use.
const std::array<std::string, kFunctionKeys>& PluginRow(const KeyBarLabels& labels,
                                                        KeyBarModifier modifier) {
    switch (modifier) {
        case KeyBarModifier::Shift:
            return labels.shift;
        case KeyBarModifier::Alt:
            return labels.alt;
        case KeyBarModifier::Ctrl:
            return labels.ctrl;
        case KeyBarModifier::None:
            break;
    }
    return labels.normal;
}

}  // namespace

std::string HostKeyLabel(KeyBarModifier modifier, int key) {
    // Keys count from 1 and the table from 0; this check keeps the index below within the table.
    if (key < 1 || key > kFunctionKeys) return std::string();
    const std::optional<HostText>& label = HostRow(modifier)[static_cast<std::size_t>(key - 1)];
    return label ? HostSays(*label) : std::string();
}

void DrawKeyBar(ScreenBuffer& screen, int row, const KeyBarLabels& labels,
                KeyBarModifier modifier) {
    const Rect bar = {0, row, screen.width, 1};
    FillRect(screen, bar, U' ', ColourRole::KeyBarLabel);
    // A width of 80 gives 10 keys, and 100 gives 12. Under 8 columns the result is 0, and the
    // return below keeps it from being a divisor.
    const int keys = std::clamp(screen.width / kKeyBarSlotWidth, 0, kFunctionKeys);
    if (keys == 0) return;
    // The columns left over go one each to the first keys, so the bar fills the line.
    const int slot = screen.width / keys;
    // At 100 columns, 12 slots of 8 leave 4 over: the first four keys take 9 columns and the other
    // eight take 8, which makes 100.
    const int spare = screen.width % keys;
    const auto& own = PluginRow(labels, modifier);
    int column = 0;
    for (int key = 1; key <= keys; ++key) {
        const int width = slot + (key <= spare ? 1 : 0);
        // The slot's last column stays blank, so that a long label never runs into the next number.
        const Rect area = {column, row, width - 1, 1};
        // The label starts where the number ends, so F10 and above have one column less for
        // theirs.
        const int numberWidth =
            PutText(screen, area, column, row, std::to_string(key), ColourRole::KeyBarNumber);
        const std::string& given = own[static_cast<std::size_t>(key - 1)];
        const std::string label = given.empty() ? HostKeyLabel(modifier, key) : given;
        PutText(screen, area, column + numberWidth, row, label, ColourRole::KeyBarLabel);
        // Advances by the full slot, including the blank column that the clipping area leaves out.
        column += width;
    }
}

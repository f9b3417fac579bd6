#include "fileops/typed_destination.h"

#include <cstring>

#include "device/path_text.h"
#include "hostlink/text_format.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// No folder, no drive: Far takes such a name as the item's new name in its own folder.
bool NamesNoFolder(const char* text) {
    return text[0] != '\0' && std::strpbrk(text, "\\/:") == nullptr && std::strcmp(text, ".") != 0 &&
           std::strcmp(text, "..") != 0;
}

bool IsPcFolder(const char* oemPath) {
    char ansi[kFarPathSize];
    // A path the ANSI code page cannot spell is refused later, whatever it is taken for.
    if (ServerFormOfOemText(oemPath, ansi, sizeof ansi) != 0) return true;
    const DWORD attributes = GetFileAttributesA(ansi);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder part of the typed path and its last name; false when there is no folder part to
// copy into ("\name" on the current drive's root).
bool SplitLastName(const char* typed, TypedDestination& destination) {
    const char* last = nullptr;
    for (const char* at = typed; *at != '\0'; ++at)
        if (IsSeparator(*at) || *at == ':') last = at;
    if (last == nullptr) return false;
    const size_t folderLength = static_cast<size_t>(last - typed) + (*last == ':' ? 1 : 0);
    if (folderLength == 0) return false;
    CopyText(destination.Folder, sizeof destination.Folder, typed);
    destination.Folder[folderLength] = '\0';
    CopyText(destination.Name, sizeof destination.Name, last + 1);
    return destination.Name[0] != '\0';
}

}  // namespace

TypedDestination ReadTypedDestination(const char* typed, bool oneItem, bool isFile) {
    TypedDestination destination;
    destination.Kind = DestinationKind::Folder;
    CopyText(destination.Folder, sizeof destination.Folder, typed);
    destination.Name[0] = '\0';
    if (!oneItem) return destination;
    if (NamesNoFolder(typed)) {
        destination.Kind = DestinationKind::DeviceRename;
        return destination;
    }
    const size_t length = std::strlen(typed);
    if (!isFile || length == 0 || IsSeparator(typed[length - 1]) || IsPcFolder(typed))
        return destination;
    TypedDestination renamed;
    if (!SplitLastName(typed, renamed)) return destination;
    renamed.Kind = DestinationKind::NewName;
    return renamed;
}

/*
 * Collects the file and folder names that randomized sessions draw on, and finds the troublesome
 * ones by trying the machine's own ANSI and OEM code pages. FindNamePools starts from plain names
 * and, as the session options ask, adds accented names, reserved names and names that change on
 * the way from ANSI to OEM and back. The conversion helpers at the end decide which characters
 * qualify. Names in native form are fs::path values, while ANSI and OEM text share std::string, so
 * a caller has to know which of the two it holds; typed folder names are OEM.
 */
#include "tests/randomized/odd_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win32.h"
#include "sim/native_text.h"

#ifndef _WIN32
#include "platform/posix/iconv_text.h"
#endif

namespace randomized {

namespace {

constexpr size_t kMostLookAlikePairs = 4;
constexpr size_t kMostAccented = 4;

// Letters of Western and Cyrillic scripts; those both code pages of this machine hold, byte for
// byte and back, make the accented names.
const char* const kAccentedCandidates[] = {u8"é", u8"ü", u8"ñ", u8"Å", u8"ç", u8"ö", u8"à", u8"Æ",
                                           u8"ø", u8"ж", u8"Я", u8"ё", u8"Д", u8"ф", u8"Щ", u8"ю"};

const char* const kPlainFiles[] = {"notes.txt", "Report.doc",      "data.bin",  "a b c.txt",
                                   "README",    "x.y.z",           "setup.ini", "photo.jpg",
                                   "empty.dat", "Budget 2024.xls", "todo",      "~tilde.txt"};
const char* const kPlainFolders[] = {"Docs", "Music", "src", "My Files", "backup", "Projects"};
// IsReservedPcName is true for each of these and for the reserved folders: a device name in either
// case, with or without an extension, or a dot or blank at the end.
const char* const kReservedFiles[] = {"nul.txt", "CON",      "aux.h",   "COM1.log", "LPT9",
                                      "prn",     "Lpt1.txt", "dotted.", "blank "};
const char* const kReservedFolders[] = {"aux", "COM3", "folder."};
// These go only into the typed folder names, never into a pool of names for existing files or
// folders.
const char* const kInvalidTyped[] = {"a*b", "what?", "..", "a:b", "x\\y"};

// Templates of accented names: %1 and %2 stand for two of the letters found.
const char* const kAccentedFileTemplates[] = {"R%1sum%2.txt", "Caf%1.doc", "%1t%2.log",
                                              "Na%1ve %2.bin"};
const char* const kAccentedFolderTemplates[] = {"Dossi%1r", "%2poque"};

// True for a byte that a Windows file name may hold: no control code and none of the nine
// forbidden characters.
bool IsNameByte(unsigned char byte) {
    return byte >= 0x20 && std::strchr("\\/:*?\"<>|", byte) == nullptr;
}

std::string Fill(const std::string& pattern, const std::string& first, const std::string& second) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            // Any character after % other than 1 selects the second letter, and a % at the very
            // end is copied. "Na%1ve %2.bin" with i and u gives "Naive u.bin".
            text += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// The ANSI letters of the candidates that survive ANSI -> OEM -> ANSI, in ANSI.
std::vector<std::string> AccentedLetters() {
    std::vector<std::string> letters;
    for (const char* candidate : kAccentedCandidates) {
        fs::path native = fs::u8path(candidate);
        std::string ansi = AnsiOf(native);
        // Rejects a letter the ANSI code page lacks or replaces: it must be one byte and lead back
        // to the same native text. With a Western code page the Cyrillic candidates stop here.
        if (ansi.size() != 1 || sim::NativeFromAnsi(ansi) != native) continue;
        // The second round trip drops letters that ANSI holds but OEM does not, so the accented
        // names can be listed and found again without loss.
        if (AnsiFromOem(OemFromAnsi(ansi)) != ansi) continue;
        letters.push_back(ansi);
        if (letters.size() == kMostAccented) break;
    }
    return letters;
}

std::string OneByte(int value) {
    return std::string(1, static_cast<char>(value));
}

// An ANSI byte that is a character of its own: it names the same file on the way back.
bool IsAnsiCharacter(const std::string& ansi) {
    // Fails for a byte that the code page leaves undefined or that converts back to something
    // else.
    return AnsiOf(sim::NativeFromAnsi(ansi)) == ansi;
}

// Picks `most` of `all`, spread over it, so that different parts of the code page take part.
template <class T>
std::vector<T> Spread(const std::vector<T>& all, size_t most) {
    // Rounds the evenly spaced positions down: 4 of 10 entries are those at 0, 2, 5 and 7. A short
    // list comes back whole.
    if (all.size() <= most) return all;
    std::vector<T> picked;
    for (size_t i = 0; i < most; ++i) picked.push_back(all[i * all.size() / most]);
    return picked;
}

// Tries each byte from 0x80 to 0xFF in both directions. With ANSI 1252 and OEM 437, byte 0xC0 (À)
// becomes OEM 0x41 and returns as ANSI 0x41 (A), so files that differ only in that letter have the
// same OEM name. Such pairs go to deviceLookAlikes, bytes that turn into ? go to files, and OEM
// characters without an ANSI equal go to pcLookAlikes and the typed names.
void AddBestFitNames(NamePools& pools) {
    std::vector<std::pair<std::string, std::string>> lookAlikes;  // ANSI byte, its look-alike
    std::vector<std::string> questionMarks;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string ansi = OneByte(byte);
        if (!IsAnsiCharacter(ansi) || !IsNameByte(static_cast<unsigned char>(byte))) continue;
        std::string oem = OemFromAnsi(ansi);
        std::string back = AnsiFromOem(oem);
        // A byte that survives the round trip is an ordinary character and of no use here.
        if (back == ansi) continue;
        if (oem == "?") {
            questionMarks.push_back(ansi);
        } else if (IsNameByte(static_cast<unsigned char>(back[0])) && OemFromAnsi(back) == oem &&
                   IsAnsiCharacter(back)) {
            lookAlikes.emplace_back(ansi, back);
        }
    }
    // Letters first ("Ànna" beside "Anna"), then the rest spread over the code page.
    std::stable_partition(lookAlikes.begin(), lookAlikes.end(), [](const auto& pair) {
        return std::isalpha(static_cast<unsigned char>(pair.second[0])) != 0;
    });
    // Takes the first two pairs, then fills up to four from the rest. With 20 pairs, 0 and 1 are
    // taken and Spread picks 0 and 9 of the other 18, which are pairs 2 and 11.
    std::vector<std::pair<std::string, std::string>> chosen(
        lookAlikes.begin(),
        lookAlikes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, lookAlikes.size())));
    std::vector<std::pair<std::string, std::string>> rest(
        lookAlikes.begin() + static_cast<std::ptrdiff_t>(chosen.size()), lookAlikes.end());
    for (const auto& pair : Spread(rest, kMostLookAlikePairs - chosen.size()))
        chosen.push_back(pair);
    // One serial runs through the whole function, so names of different pairs cannot collide; the
    // two names of a pair share a stem and differ in their first character alone.
    int serial = 1;
    for (const auto& pair : chosen) {
        std::string stem = "nna" + std::to_string(serial++) + ".txt";
        pools.deviceLookAlikes.emplace_back(sim::NativeFromAnsi(pair.first + stem),
                                            sim::NativeFromAnsi(pair.second + stem));
    }
    for (const std::string& ansi : Spread(questionMarks, 2))
        pools.files.push_back(
            sim::NativeFromAnsi(ansi + "mark" + std::to_string(serial++) + ".txt"));

    // OEM characters the ANSI code page lacks: a PC file so named, and F7 typed so.
    std::vector<std::string> oemOnly;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string oem = OneByte(byte);
        // Keeps only OEM characters that ANSI cannot carry: those that survive the trip through
        // ANSI are skipped, and so are bytes without a native character.
        if (OemFromAnsi(AnsiFromOem(oem)) == oem || NativeFromOem(oem).empty()) continue;
        // The native name must also lead back to this very byte, or the PC file would show up
        // under another OEM name than the one recorded.
        if (PcOemName(NativeFromOem(oem)) != oem) continue;
        oemOnly.push_back(oem);
    }
    for (const std::string& oem : Spread(oemOnly, kMostLookAlikePairs)) {
        std::string name = oem + "mega" + std::to_string(serial++) + ".txt";
        std::string ansi = AnsiFromOem(name);
        bool named = IsNameByte(static_cast<unsigned char>(ansi[0]));
        pools.pcLookAlikes.emplace_back(NativeFromOem(name),
                                        named ? sim::NativeFromAnsi(ansi) : fs::path());
        pools.typedFolderNames.push_back(oem + "typed" + std::to_string(serial++));
    }
}

}  // namespace

std::string AnsiOf(const fs::path& native) {
    return sim::AnsiFromNative(native);
}

std::string OemFromAnsi(const std::string& ansi) {
    std::string oem = ansi;
    // The conversion is done into a copy of the same length; the terminator that CharToOemA writes
    // falls on the string's own.
    if (!oem.empty()) CharToOemA(ansi.c_str(), &oem[0]);
    return oem;
}

std::string AnsiFromOem(const std::string& oem) {
    std::string ansi = oem;
    if (!ansi.empty()) OemToCharA(oem.c_str(), &ansi[0]);
    return ansi;
}

// Two conversions in a row, each of which can replace a character, so different native names may
// give the same result.
std::string ListedOemName(const fs::path& native) {
    return OemFromAnsi(AnsiOf(native));
}

#ifdef _WIN32

std::string PcOemName(const fs::path& native) {
    const std::wstring& wide = native.native();
    BOOL lossy = FALSE;
    // Best-fit replacement is switched off, so a character without an exact OEM equal sets `lossy`
    // and the name falls back to its listed form. This first call only measures the length.
    int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.c_str(),
                                     static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
    std::string oem(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                        &oem[0], length, nullptr, &lossy);
    return lossy ? ListedOemName(native) : oem;
}

fs::path NativeFromOem(const std::string& oem) {
    // MB_ERR_INVALID_CHARS makes undefined bytes fail instead of being replaced; failure and empty
    // input both give an empty path, which AddBestFitNames tests for.
    int length = MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, oem.c_str(),
                                     static_cast<int>(oem.size()), nullptr, 0);
    if (length <= 0) return fs::path();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, oem.c_str(), static_cast<int>(oem.size()),
                        &wide[0], length);
    return fs::path(wide);
}

// On Windows names such as CON reach devices, not files, so FindNamePools leaves the reserved
// group out even when the option is set.
bool PlatformHoldsReservedNames() {
    return false;
}

bool PlatformHoldsLongPaths() {
    return false;
}

#else

namespace {

std::string OemCodeName() {
    // Gives iconv's name for the code page: 437 becomes "CP437".
    return "CP" + std::to_string(GetOEMCP());
}

}  // namespace

std::string PcOemName(const fs::path& native) {
    // Where the conversion gives no result the listed form is used, matching the `lossy` case on
    // Windows.
    std::optional<std::string> oem = ConvertText("UTF-8", OemCodeName().c_str(), native.string());
    return oem ? *oem : ListedOemName(native);
}

fs::path NativeFromOem(const std::string& oem) {
    std::optional<std::string> utf8 = ConvertText(OemCodeName().c_str(), "UTF-8", oem);
    return utf8 ? fs::path(*utf8) : fs::path();
}

bool PlatformHoldsReservedNames() {
    return true;
}

bool PlatformHoldsLongPaths() {
    return true;
}

#endif

// The serial stands near the front so that names of equal length differ. LongName(20, 7, false)
// starts with the 12 characters "Long file 7 ", adds m, n, o and p for positions 12 to 15, and
// ends as "Long file 7 mnop.txt". A length too small for prefix and extension cuts the name from
// its end.
fs::path LongName(size_t length, int serial, bool folder) {
    std::string name = (folder ? "Long folder " : "Long file ") + std::to_string(serial) + " ";
    const std::string tail = folder ? "" : ".txt";
    while (name.size() + tail.size() < length) name += static_cast<char>('a' + name.size() % 26);
    name += tail;
    return fs::path(name.substr(0, length));
}

bool IsReservedPcName(const std::string& ansiName) {
    if (ansiName.empty()) return false;
    char last = ansiName.back();
    if (last == '.' || last == ' ') return true;
    // Only the part before the first dot counts, so "nul.tar.gz" is reserved like "NUL"; without a
    // dot the whole name is taken.
    std::string base = ansiName.substr(0, ansiName.find('.'));
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    // The length test comes first so that base[3] exists. "Lpt1.txt" gives LPT1 and is reserved;
    // COM0 and COM10 are not.
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

NamePools FindNamePools(const SessionOptions& options) {
    NamePools pools;
    for (const char* name : kPlainFiles) pools.files.emplace_back(name);
    for (const char* name : kPlainFolders) pools.folders.emplace_back(name);
    // Copied before any odd names join, so the PC pools never receive the reserved ones; accented
    // file names are added to both pools below.
    pools.pcFiles = pools.files;
    pools.pcFolders = pools.folders;
    for (const char* name : {"New folder", "Stuff", "notes.txt"})
        pools.typedFolderNames.push_back(name);
    for (const char* name : kInvalidTyped) pools.typedFolderNames.push_back(name);

    if (options.Has("accented")) {
        std::vector<std::string> letters = AccentedLetters();
        if (!letters.empty()) {
            const std::string& first = letters[0];
            // With a single usable letter it fills both places of the templates.
            const std::string& second = letters.size() > 1 ? letters[1] : letters[0];
            for (const char* pattern : kAccentedFileTemplates) {
                fs::path name = sim::NativeFromAnsi(Fill(pattern, first, second));
                pools.files.push_back(name);
                pools.pcFiles.push_back(name);
            }
            for (const char* pattern : kAccentedFolderTemplates)
                pools.folders.push_back(sim::NativeFromAnsi(Fill(pattern, first, second)));
            // Typed names are OEM text, so the ANSI result is converted here, while the pools
            // above take native paths.
            pools.typedFolderNames.push_back(OemFromAnsi(Fill("Nouveau %1", first, second)));
        }
    }
    if (options.Has("reserved") && PlatformHoldsReservedNames()) {
        for (const char* name : kReservedFiles) pools.files.emplace_back(name);
        for (const char* name : kReservedFolders) pools.folders.emplace_back(name);
        pools.typedFolderNames.push_back("CON");
    }
    if (options.Has("bestfit")) AddBestFitNames(pools);
    return pools;
}

}  // namespace randomized

/*
 * Keeps the folder that stands for the PC panel and makes it the process's current directory.
 * Start and ChangeFolder both go through Use, which checks a folder, derives its PC form and
 * enters it; Start may first make a fresh folder, which the destructor later leaves and removes.
 * The native path and the PC form are set together, because entering works from the PC form.
 * MakeFarTempFolder stands apart and hands out counted folder names from one counter per process.
 */
#include "host/pc/pc_side.h"

#include <cstdio>
#include <cstdlib>

#include "host/pc/fresh_folder.h"
#include "host/pc/native_path.h"
#include "host/texts/host_texts.h"
#include "platform/win32.h"

namespace fs = std::filesystem;

namespace {

const char kFreshFolderPrefix[] = "trellon-pc-";
const char kFarTempPrefix[] = "FTMP";
// FTMP names are counted, not drawn at random: a session sees the same names on every run.
constexpr unsigned kFarTempNames = 0x10000000;

// Three characters are kept so that a drive's root stays a root: "Z:\tmp\" becomes "Z:\tmp", but
// "Z:\" is left as it is.
std::string WithoutTrailingSeparator(std::string text) {
    while (text.size() > 3 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    return text;
}

}  // namespace

fs::path SystemTempFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small; in
    // both cases the standard library is asked below.
    if (length > 0 && length <= MAX_PATH) return fs::path(buffer);
#else
    const char* variable = std::getenv("TMPDIR");
    if (variable != nullptr && variable[0] != '\0') return fs::path(variable);
#endif
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

PcSide::~PcSide() {
    if (fresh_.empty() || keepFresh_) return;
    std::error_code error;
    // Windows removes no folder that is a process's current directory.
    fs::current_path(fresh_.parent_path(), error);
    fs::remove_all(fresh_, error);
    if (error)
        std::fprintf(stderr, "trellon-host: cannot remove the PC folder %s: %s\n",
                     Utf8FromPath(fresh_).c_str(), error.message().c_str());
}

bool PcSide::Start(const std::string& folder, bool keepFresh, std::string* error) {
    // fresh_ stays empty on this path, so the destructor does not delete a folder the user named.
    if (!folder.empty()) return Use(PathFromArgument(folder), error);
    std::string why;
    fs::path made = MakeFreshFolder(SystemTempFolder(), kFreshFolderPrefix, &why);
    if (made.empty()) {
        if (error) *error = "cannot make a PC folder: " + why;
        return false;
    }
    // Whole before the folder becomes the current directory, so that it is still found at the end.
    std::error_code whole;
    fresh_ = fs::absolute(made, whole);
    keepFresh_ = keepFresh;
    // fresh_ is already set here, so a new folder that Use refuses is still removed at the end,
    // unless it is to be kept.
    return Use(made, error);
}

bool PcSide::Use(const fs::path& folder, std::string* error) {
    std::error_code problem;
    fs::path absolute = fs::absolute(folder, problem).lexically_normal();
    if (problem || !fs::is_directory(absolute, problem)) {
        if (error) *error = HostSaysWith(HostText::PcFolderIsNoFolder, {Utf8FromPath(folder)});
        return false;
    }
    std::string pcForm = WithoutTrailingSeparator(PcFormOf(absolute));
    if (pcForm.empty()) {
        if (error) *error = HostSaysWith(HostText::PcFolderOnNoDrive, {Utf8FromPath(absolute)});
        return false;
    }
    // Both members must be set before EnterFolder, which reads pcForm_. When entering fails they
    // keep the new values, and ChangeFolder puts the old ones back.
    folder_ = absolute;
    pcForm_ = pcForm;
    if (!EnterFolder()) {
        if (error) *error = HostSaysWith(HostText::CannotEnterPcFolder, {pcForm_});
        return false;
    }
    return true;
}

std::string PcSide::OemForm() const {
    std::string oem = pcForm_;
    if (!oem.empty()) CharToOemA(oem.c_str(), &oem[0]);
    return oem;
}

bool PcSide::EnterFolder() const {
    return SetCurrentDirectoryA(pcForm_.c_str()) != 0;
}

bool PcSide::ChangeFolder(const fs::path& to, std::string* error) {
    fs::path previous = folder_;
    std::string previousForm = pcForm_;
    if (Use(to.is_absolute() ? to : folder_ / to, error)) return true;
    folder_ = previous;
    pcForm_ = previousForm;
    EnterFolder();
    return false;
}

fs::path MakeFarTempFolder(const fs::path& root) {
    static unsigned next = 1;
    for (unsigned tries = 0; tries < kFarTempNames; ++tries, ++next) {
        // Eight characters: four, the dot, three.
        char name[16];
        // The counter's low 28 bits make the name: 1 gives FTMP0000.001 and 0x1234567 gives
        // FTMP1234.567. That is 12 characters and the terminator, within the 16 of the buffer.
        std::snprintf(name, sizeof name, "%s%04X.%03X", kFarTempPrefix, (next >> 12) & 0xFFFF,
                      next & 0xFFF);
        fs::path candidate = root / name;
        std::error_code error;
        if (fs::exists(candidate, error)) continue;
        // The folder is created by its name without a trailing separator.
        if (fs::create_directory(candidate, error)) {
            // The return skips the loop's own increment, so the counter is moved here and the next
            // call starts at a new name.
            ++next;
            return candidate;
        }
        if (!fs::exists(root, error)) break;
    }
    return fs::path();
}

/*
 * Makes a folder on the PC side from a name as a person typed it, together with the parents it
 * lacks, and reports the first part of the path to the caller through `first`.
 */
#include "host/pc/pc_make_folder.h"

#include <algorithm>
#include <system_error>

#include "host/pc/native_path.h"
#include "host/pc/written_files.h"
#include "host/texts/host_texts.h"

namespace fs = std::filesystem;

std::string FolderNameAsTyped(const std::string& typed) {
    std::string name;
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(name),
                 [](char c) { return c != '"'; });
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    return name;
}

bool MakePcFolder(const fs::path& in, const std::string& typed, std::string& first,
                  std::string& error) {
    std::string name = FolderNameAsTyped(typed);
    // Far's paths part at '\'; the folder below the PC side is named the same either way.
    std::replace(name.begin(), name.end(), '\\', '/');
    while (!name.empty() && name.back() == '/') name.pop_back();
    const fs::path relative = PathFromUtf8(name);
    // Refuses a name with nothing left after trimming and one that would leave `in`: joining an
    // absolute path with / replaces the left side. "Letters\2004\" passes as Letters/2004, and
    // `first` becomes Letters.
    if (name.empty() || relative.is_absolute() || relative.begin() == relative.end()) {
        error = HostSays(HostText::NoFolderName);
        return false;
    }
    first = Utf8FromPath(*relative.begin());
    const fs::path folder = in / relative;
    std::error_code problem;
    if (fs::exists(folder, problem)) {
        error = HostSays(HostText::FolderExists);
        return false;
    }
    // A false result can come without an error code, when no new folder was made, so the message
    // then needs a text of its own.
    if (!fs::create_directories(folder, problem)) {
        error = problem ? problem.message() : HostSays(HostText::FolderNotMade);
        return false;
    }
    StampWrittenFile(folder);
    return true;
}

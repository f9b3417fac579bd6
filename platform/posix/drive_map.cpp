/*
 * Resolves drive letters to native folders and native paths back to drives. A letter goes through
 * its link in the wine prefix named by the environment, with the root folder as the fallback for
 * Z. The way back resolves the letters afresh at each call, reduces their folders to device and
 * inode, and climbs the given path until a folder on it has the same identity. Nothing is cached,
 * so a changed link shows at the next call.
 */
#include "platform/posix/drive_map.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kPrefixVariable[] = "WINEPREFIX";
constexpr char kDeviceFolder[] = "/dosdevices/";
constexpr char kRootDrive = 'z';
constexpr char kRootFolder[] = "/";

struct FileIdentity {
    dev_t device;
    ino_t inode;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<std::string> DosDeviceFolder(char lowerLetter) {
    const char* prefix = std::getenv(kPrefixVariable);
    if (prefix == nullptr || prefix[0] == '\0') return std::nullopt;
    std::string link = std::string(prefix) + kDeviceFolder + lowerLetter + ':';
    // realpath follows the whole chain of links, so a dangling link ends here as "no folder".
    char resolved[PATH_MAX];
    if (realpath(link.c_str(), resolved) == nullptr) return std::nullopt;
    struct stat status;
    if (stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return std::string(resolved);
}

struct DriveIdentity {
    char letter;
    FileIdentity folder;
};

std::vector<DriveIdentity> MappedDrives() {
    std::vector<DriveIdentity> drives;
    // Letter order settles ties: when C: and Z: both lead to "/", DriveHolding meets C first and
    // reports it.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string folder = FolderOfDrive(letter);
        if (folder.empty()) continue;
        if (std::optional<FileIdentity> identity = IdentityOf(folder))
            drives.push_back({letter, *identity});
    }
    return drives;
}

}  // namespace

std::string FolderOfDrive(char letter) {
    char lowerLetter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lowerLetter < 'a' || lowerLetter > 'z') return {};
    if (std::optional<std::string> folder = DosDeviceFolder(lowerLetter)) return *folder;
    return lowerLetter == kRootDrive ? kRootFolder : std::string();
}

std::optional<DrivePlace> DriveHolding(const std::string& absoluteNativePath) {
    std::vector<DriveIdentity> drives = MappedDrives();
    // From the path itself up to the root (held as the empty text): the first folder that is a
    // drive's is the deepest one.
    std::string folder = absoluteNativePath == kRootFolder ? std::string() : absoluteNativePath;
    while (true) {
        // A folder that does not exist has no identity and matches no drive, so the climb goes on;
        // the path itself need not exist.
        std::optional<FileIdentity> identity = IdentityOf(folder.empty() ? kRootFolder : folder);
        for (const DriveIdentity& drive : drives) {
            if (!identity || drive.folder.device != identity->device ||
                drive.folder.inode != identity->inode)
                continue;
            // With D: on /srv/data, "/srv/data/a/b" matches after two steps up and leaves "/a/b",
            // stored as "a/b".
            std::string rest = absoluteNativePath.substr(folder.size());
            if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
            return DrivePlace{drive.letter, rest};
        }
        if (folder.empty()) return std::nullopt;
        // Relies on the leading '/': "/tmp" shrinks to the empty text, which stands for the root
        // and ends the loop.
        folder.erase(folder.rfind('/'));
    }
}

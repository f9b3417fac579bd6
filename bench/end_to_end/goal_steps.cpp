/*
 * Times the plug-in's exports over real folders and reduces repeated runs to one figure per
 * measurement. The three plug-in steps share a pattern: open a fresh panel, walk it to a folder on
 * drive C, run the clock around the exports under test, then check what came of it. MeasureGoals
 * drives them and keeps the shortest time for each size. The first step that falls short ends the
 * whole run with false and its reason in `error`, so a figure is only stored after all its rounds
 * passed. Small copies fill their receiving folders, so a second MeasureGoals on the same folders
 * would no longer start from empty ones.
 */
#include "bench/end_to_end/goal_steps.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "bench/end_to_end/bench_files.h"
#include "bench/end_to_end/far_items.h"
#include "bench/end_to_end/plugin_on_device.h"
#include "bench/end_to_end/timed_command.h"
#include "bench/lean_host.h"
#include "platform/pc_path.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLargeCopyRounds = 5;
constexpr int kListingRounds = 5;
constexpr char kDriveC[] = "C:";

// Fractional milliseconds; the steady clock keeps a change of the system time from distorting a
// run.
double Since(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
        .count();
}

// Infinity for no runs, so that a missing measurement can never pass for a fast one.
double Best(const std::vector<double>& times) {
    return times.empty() ? std::numeric_limits<double>::infinity()
                         : *std::min_element(times.begin(), times.end());
}

bool RemoveFile(const fs::path& file, std::string& error) {
    std::error_code code;
    fs::remove(file, code);
    // Judged by the error code, not by what remove returns: a file that is already gone sets no
    // code and counts as removed.
    if (code) error = "cannot remove " + file.string() + ": " + code.message();
    return !code;
}

bool ArrivedWhole(const fs::path& file, uint64_t bytes, std::string& error) {
    std::error_code code;
    uintmax_t size = fs::file_size(file, code);
    // Compares the size alone, not the contents. A missing file sets `code` and ends in the same
    // message.
    if (!code && size == bytes) return true;
    error = file.string() + " did not arrive whole";
    return false;
}

// GetFiles of every entry in C:\Large, silently (no destination question: the host answers
// none) into the PC folder; the progress box is drawn after every chunk as always.
bool CopyLargeWithPlugin(const GoalFolders& folders, double& milliseconds, std::string& error) {
    DevicePanelHandle panel;
    if (!panel.IsOpen() || panel.Refresh() == 0 || !panel.EnterAndRefresh(kDriveC) ||
        !panel.EnterAndRefresh(kLargeFolderName)) {
        error = "the panel did not open on C:\\" + std::string(kLargeFolderName);
        return false;
    }
    PluginPanelItem* items = nullptr;
    int count = 0;
    // Listed before the clock starts, so that the figure holds GetFiles alone. Exactly one entry
    // is required, because the time is set against cp of a single file.
    if (!GetFindData(panel.Get(), &items, &count, 0) || count != 1) {
        error = "C:\\" + std::string(kLargeFolderName) + " did not list its one file";
        return false;
    }
    std::string destination = PcPathFromNative(folders.PcIncoming().string());
    std::vector<char> destPath(destination.begin(), destination.end());
    // GetFiles takes a writable buffer. The path must be shorter than kFarPathSize, as the zeros
    // appended here are what terminates it.
    destPath.resize(kFarPathSize, '\0');
    const int warningsBefore = WarningsShown();
    const auto started = std::chrono::steady_clock::now();
    int result = GetFiles(panel.Get(), items, count, 0, destPath.data(), OPM_SILENT);
    milliseconds = Since(started);
    FreeFindData(panel.Get(), items, count);
    if (result != 1 || WarningsShown() != warningsBefore) {
        error = "GetFiles did not copy the large file";
        return false;
    }
    return true;
}

bool MeasureLargeCopy(const GoalFolders& folders, GoalFigures& figures, std::string& error) {
    // The plug-in and cp both write to this one path, so it has to be cleared after every turn.
    const fs::path arrived = folders.PcIncoming() / folders.LargeFileOnDisk().filename();
    const std::vector<std::string> cp = {"cp", folders.LargeFileOnDisk().string(),
                                         arrived.string()};
    std::vector<double> plugin, command;
    for (int round = 0; round < kLargeCopyRounds; ++round) {
        // Each goes first in every other round, so that neither always meets a disk the other
        // has just filled.
        for (int turn = 0; turn < 2; ++turn) {
            double milliseconds = 0;
            // Round 0 runs the plug-in and then cp, round 1 cp and then the plug-in; over five
            // rounds the plug-in goes first three times.
            bool pluginsTurn = (round + turn) % 2 == 0;
            bool done = pluginsTurn ? CopyLargeWithPlugin(folders, milliseconds, error)
                                    : RunTimed(cp, milliseconds, error);
            // Checking and removing happen after the time was taken, so neither adds to it.
            if (!done || !ArrivedWhole(arrived, kLargeFileBytes, error) ||
                !RemoveFile(arrived, error))
                return false;
            (pluginsTurn ? plugin : command).push_back(milliseconds);
        }
    }
    figures.LargeCopyMs = Best(plugin);
    figures.LargeCpMs = Best(command);
    return true;
}

// PutFiles of the PC folder's files into an empty device folder, with the PC folder current and
// the items Far builds when all are selected.
bool CopySmallFiles(const GoalFolders& folders, int count, int round, double& milliseconds,
                    std::string& error) {
    const std::string into = SmallCopyFolderName(count, round);
    DevicePanelHandle panel;
    if (!panel.IsOpen() || panel.Refresh() == 0 || !panel.EnterAndRefresh(kDriveC) ||
        !panel.EnterAndRefresh(into.c_str())) {
        error = "the panel did not open on C:\\" + into;
        return false;
    }
    std::vector<PluginPanelItem> items;
    if (!SelectAllFiles(folders.PcSmallFiles(count), items, error)) return false;
    const std::string pcFolder = PcPathFromNative(folders.PcSmallFiles(count).string());
    // PutFiles is given no source folder, so the current directory is what tells it where the
    // items' files are.
    if (pcFolder.empty() || !SetCurrentDirectoryA(pcFolder.c_str())) {
        error = "cannot make " + folders.PcSmallFiles(count).string() + " current";
        return false;
    }
    const int warningsBefore = WarningsShown();
    const auto started = std::chrono::steady_clock::now();
    int result = PutFiles(panel.Get(), items.data(), static_cast<int>(items.size()), 0, 0);
    milliseconds = Since(started);
    const fs::path onDisk = folders.DeviceFolder() / "C" / into;
    // The count must match exactly, which also relies on the folder having been empty: files of
    // this size left from before would push it past `count`.
    if (result != 1 || WarningsShown() != warningsBefore ||
        WholeFilesIn(onDisk, kSmallFileBytes) != count) {
        error = "PutFiles did not bring every file into C:\\" + into;
        return false;
    }
    return true;
}

bool ListSameStem(int count, double& milliseconds, std::string& error) {
    const std::string folder = SameStemFolderName(count);
    DevicePanelHandle panel;
    if (!panel.IsOpen() || panel.Refresh() == 0 || !panel.EnterAndRefresh(kDriveC)) {
        error = "the panel did not open on drive C:";
        return false;
    }
    PluginPanelItem* items = nullptr;
    int listed = 0;
    // Unlike the large copy, this figure includes entering the folder and freeing the items, since
    // the whole visit is what is measured.
    const auto started = std::chrono::steady_clock::now();
    bool entered = SetDirectory(panel.Get(), folder.c_str(), 0) != 0;
    if (entered) ListAsFar(panel.Get(), &items, &listed);
    if (entered) FreeFindData(panel.Get(), items, listed);
    milliseconds = Since(started);
    // `listed` starts at 0, so a folder that could not be entered is reported as listing 0
    // entries.
    if (!entered || listed != count) {
        error = "C:\\" + folder + " listed " + std::to_string(listed) + " entries, not " +
                std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace

bool MeasureGoals(const GoalFolders& folders, GoalFigures& figures, std::string& error) {
    if (!MeasureLargeCopy(folders, figures, error)) return false;
    for (int size = 0; size < 2; ++size) {
        std::vector<double> times;
        // The round is part of the receiving folder's name, so these numbers must match those the
        // folders were made with. For size 0, rounds 1 to 3 put the same 500 files into three
        // different folders.
        for (int round = 1; round <= kSmallCopyRounds; ++round) {
            double milliseconds = 0;
            if (!CopySmallFiles(folders, kSmallCopyCounts[size], round, milliseconds, error))
                return false;
            times.push_back(milliseconds);
        }
        figures.SmallCopyMs[size] = Best(times);
    }
    for (int size = 0; size < 2; ++size) {
        std::vector<double> times;
        // Listing leaves the folder's files in place, so all rounds can use the same one.
        for (int round = 0; round < kListingRounds; ++round) {
            double milliseconds = 0;
            if (!ListSameStem(kSameStemCounts[size], milliseconds, error)) return false;
            times.push_back(milliseconds);
        }
        figures.SameStemListingMs[size] = Best(times);
    }
    return true;
}

// trellon_bench_e2e: the plug-in module on the simulated device over real folders, through its
// exports, between the drawing host and the device. Two measured steps: listing a folder of many
// small files as Far lists it (SetDirectory into it, the description, GetFindData, the
// description again, FreeFindData) and copying a PC folder's small
// files to the device (PutFiles with the PC folder current, as Far calls it). Run alone it
// prints each step's wall time; under callgrind each step also leaves a dump of its own, which
// scripts/bench --end-to-end splits by module and source folder.
//
// With --goals it measures instead what the simulated device's goals are about (goal_steps.h)
// and prints each figure beside its goal; that run is for wall times only.
//
//   trellon_bench_e2e [--goals] [--keep] [--in FOLDER]
//     --goals       the measurements beside the goals
//     --in FOLDER   where the temporary folder is made (default: $TMPDIR, else /tmp)
//     --keep        leave the temporary folder on disk
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/end_to_end/bench_files.h"
#include "bench/end_to_end/bench_folders.h"
#include "bench/end_to_end/far_items.h"
#include "bench/end_to_end/goal_folders.h"
#include "bench/end_to_end/goal_report.h"
#include "bench/end_to_end/goal_steps.h"
#include "bench/end_to_end/measured_step.h"
#include "bench/end_to_end/plugin_on_device.h"
#include "bench/lean_host.h"
#include "platform/pc_path.h"

namespace fs = std::filesystem;

namespace {

constexpr BenchFolderSizes kSizes = {10000, 1000, 2048};
constexpr char kProgram[] = "trellon_bench_e2e";
constexpr char kDefaultParent[] = "/tmp";

struct Options {
    fs::path parent;
    bool keep = false;
    bool goals = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    const char* tmpdir = std::getenv("TMPDIR");
    options.parent = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : kDefaultParent;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            options.keep = true;
        } else if (std::strcmp(argv[i], "--goals") == 0) {
            options.goals = true;
        } else if (std::strcmp(argv[i], "--in") == 0 && i + 1 < argc) {
            options.parent = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--goals] [--keep] [--in FOLDER]\n", kProgram);
            return false;
        }
    }
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return 1;
}

int RunGoals(const Options& options) {
    std::string error;
    GoalFolders folders;
    if (!folders.Make(options.parent, error)) return Fail(error);
    if (options.keep) folders.Keep();
    PluginOnDevice plugin;
    if (!plugin.Start(folders.DeviceFolder().string(), error)) return Fail(error);
    GoalFigures figures;
    if (!MeasureGoals(folders, figures, error)) return Fail(error);
    std::printf("%s --goals: the best of a few runs of each\n", kProgram);
    PrintGoals(figures);
    if (options.keep) std::printf("kept: %s\n", folders.Root().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    std::string error;
    if (!LoadHostTexts(argv[0], error)) return Fail("cannot read the language file: " + error);
    if (options.goals) return RunGoals(options);

    BenchFolders folders;
    if (!folders.Make(options.parent, kSizes, error)) return Fail(error);
    if (options.keep) folders.Keep();

    PluginOnDevice plugin;
    if (!plugin.Start(folders.DeviceFolder().string(), error)) return Fail(error);

    // The panel Far shows after the disk menu: the drive list, then drive C's root.
    DevicePanelHandle listingPanel;
    if (!listingPanel.IsOpen() || listingPanel.Refresh() == 0 ||
        !listingPanel.EnterAndRefresh("C:"))
        return Fail("the panel did not open on drive C:");

    int listed = 0;
    const StepWork listingWork = {"listing", kSizes.ListedFiles, "entry"};
    const StepResult listing = RunMeasuredStep(listingWork, [&] {
        PluginPanelItem* items = nullptr;
        if (!SetDirectory(listingPanel.Get(), kListedFolderName, 0)) return;
        ListAsFar(listingPanel.Get(), &items, &listed);
        FreeFindData(listingPanel.Get(), items, listed);
    });
    if (listed != kSizes.ListedFiles)
        return Fail("the listing held " + std::to_string(listed) + " entries, not " +
                    std::to_string(kSizes.ListedFiles));

    // The other panel stands in the receiving folder; Far makes the PC panel's folder current
    // and hands over its selected files.
    DevicePanelHandle copyPanel;
    if (!copyPanel.IsOpen() || copyPanel.Refresh() == 0 || !copyPanel.EnterAndRefresh("C:") ||
        !copyPanel.EnterAndRefresh(kReceivingFolderName))
        return Fail("the panel did not open on the receiving folder");
    std::vector<PluginPanelItem> items;
    if (!SelectAllFiles(folders.PcFolder(), items, error)) return Fail(error);
    const std::string pcFolder = PcPathFromNative(folders.PcFolder().string());
    if (pcFolder.empty() || !SetCurrentDirectoryA(pcFolder.c_str()))
        return Fail("cannot make " + folders.PcFolder().string() + " current");

    const int warningsBefore = WarningsShown();
    int copyResult = 0;
    const StepWork copyWork = {"copy", kSizes.PcFiles, "file"};
    const StepResult copy = RunMeasuredStep(copyWork, [&] {
        copyResult = PutFiles(copyPanel.Get(), items.data(), static_cast<int>(items.size()), 0, 0);
    });
    const int arrived =
        WholeFilesIn(folders.ReceivingFolderOnDisk(), static_cast<uintmax_t>(kSizes.FileBytes));
    if (copyResult != 1 || arrived != kSizes.PcFiles || WarningsShown() != warningsBefore)
        return Fail("the copy did not bring every file over: " + std::to_string(arrived) + " of " +
                    std::to_string(kSizes.PcFiles) + " arrived");

    std::printf("%s: %d files of %d bytes in C:\\%s, %d copied from %s\n", kProgram,
                kSizes.ListedFiles, kSizes.FileBytes, kListedFolderName, kSizes.PcFiles,
                pcFolder.c_str());
    std::printf("listing  %10.1f ms  %8.2f us/entry\n", listing.Milliseconds,
                listing.Milliseconds * 1000.0 / kSizes.ListedFiles);
    std::printf("copy     %10.1f ms  %8.2f us/file\n", copy.Milliseconds,
                copy.Milliseconds * 1000.0 / kSizes.PcFiles);
    if (listing.UnderCallgrind) std::printf("(under valgrind: wall times are not the product's)\n");
    if (options.keep) std::printf("kept: %s\n", folders.Root().c_str());
    return 0;
}

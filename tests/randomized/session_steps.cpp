// The steps a session plays: cd on the device and on the PC, copies and moves both ways,
// deletes, new folders and a Ctrl+Break while nothing runs, each checked where it runs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tests/randomized/session.h"

namespace randomized {

namespace {

// Far's panels stand only in folders Windows can make current (MAX_PATH less 2): the PC panel
// keeps to them, the device's long paths copied to the PC notwithstanding.
constexpr size_t kLongestCurrentDirectory = 258;

// Codes a failing server call answers with: denied, in use, disk full, not found, path not
// found, not connected, stopped, exists, file exists.
const HRESULT kFaultCodes[] = {5, 32, 112, 2, 3, 1167, 995, 183, 80};

}  // namespace

// ---- Steps ------------------------------------------------------------------------------------

FaultPlan Session::PlanFaults(bool transfer, bool deleting) {
    // Zero in failCall, lieAtListing or failListing means no such fault; otherwise it is the
    // place, counted from 1, of the call or listing to hit. A transfer or a delete meets a failing
    // call 25 times in 100, other steps 10 times.
    FaultPlan plan;
    if (options_.Has("faults") && random_.Percent(transfer || deleting ? 25 : 10)) {
        plan.failCall = 1 + random_.Below(4);
        plan.failCode = kFaultCodes[random_.Below(sizeof kFaultCodes / sizeof kFaultCodes[0])];
    }
    // One delete in four gets a wrong emptiness listing, either counted as 0 or failing, but not
    // both. It can come on top of the failing call above.
    if (deleting && options_.Has("emptiness-faults") && random_.Percent(25)) {
        if (random_.Percent(50))
            plan.lieAtListing = 1 + random_.Below(2);
        else
            plan.failListing = 1 + random_.Below(2);
    }
    // With the class left out, the plan tells the server to spare a delete's listings, so that an
    // ordinary fault does not bring the same case in by another way.
    plan.spareListings = deleting && !options_.Has("emptiness-faults");
    if (transfer) {
        // One roll decides between the stops, so a transfer gets at most one: 0 to 11 is Esc, 12
        // to 23 is Ctrl+Break. With "esc" left out a roll of 5 gives no stop at all, so breaks do
        // not become more frequent.
        int roll = random_.Below(100);
        if (roll < 12 && options_.Has("esc") && consoleReady_) {
            plan.stop = StopKind::Escape;
            plan.stopAtProgress = 1 + random_.Below(6);
        } else if (roll >= 12 && roll < 24 && options_.Has("break")) {
            plan.stop = StopKind::Break;
            plan.stopAtProgress = 1 + random_.Below(6);
        }
    }
    return plan;
}

// Picks a way to change the device folder and keeps two forms of it: `text` is what the plug-in is
// given, in OEM, and `target` is the key where the panel must then stand. Choices that cannot be
// made where the panel stands get weight 0.
std::string Session::Navigate() {
    std::string text;
    std::string target;
    std::vector<Selectable> selectable = SelectableItems();
    // Points into `selectable`, which therefore must not change while this is in use.
    std::vector<const Selectable*> folders;
    for (const Selectable& item : selectable)
        if (item.directory) folders.push_back(&item);
    int choice = random_.Weighted({folders.empty() ? 0 : 55, AtDriveList() ? 0 : 25, 4, 6,
                                   options_.Has("typed-paths") ? 6 : 0});
    if (choice == 0) {
        const Selectable& folder =
            *folders[static_cast<size_t>(random_.Below(static_cast<int>(folders.size())))];
        text = folder.listed->item.FindData.cFileName;
        // At the drive list the row reads "C:" and the key is its first letter. Elsewhere the key
        // is built from the native name, because the OEM name shown may have lost letters.
        target = AtDriveList() ? text.substr(0, 1) : JoinKey(deviceFolder_, KeyOf(folder.native));
    } else if (choice == 1) {
        text = "..";
        // From "C" this gives the empty key, so ".." in a drive's root is expected to lead to the
        // drive list.
        target = ParentKey(deviceFolder_);
    } else if (choice == 2) {
        // The target stays empty: a lone backslash is expected to lead to the drive list, not to
        // the root of the drive.
        text = "\\";
    } else if (choice == 3) {
        // A device path typed on the command line: one of the device's folders.
        std::vector<std::string> keys;
        for (const auto& [key, entry] : deviceTree_)
            if (entry.directory) keys.push_back(key);
        target = random_.Pick(keys);
        text = OemFromAnsi(DeviceText(target));
        // DeviceText gives "C:" for a drive, and the backslash makes it the root "C:\".
        if (target.find('/') == std::string::npos) text += "\\";
    } else {
        std::string missing = "Nope" + std::to_string(random_.Below(100));
        if (random_.Percent(50) || AtDriveList()) {
            target = "C/" + missing;
            text = "C:\\" + missing;
        } else {
            target = JoinKey(deviceFolder_, missing);
            text = missing;
        }
    }
    const int result = SetDirectory(panel_, text.c_str(), 0);
    if (result) {
        // The model follows only when the plug-in reports success. A refusal is accepted here for
        // any target and leaves the folder as it was. Whether the panel really stands there is
        // checked by the RefreshListing after the step.
        deviceFolder_ = target;
        // The drive list has no entry in the tree, so an empty target is exempt from the search.
        auto entry = deviceTree_.find(target);
        if (!target.empty() && (entry == deviceTree_.end() || !entry->second.directory))
            violations_.push_back({"cd-nowhere", "SetDirectory(\"" + text +
                                                     "\") entered a folder that does not exist"});
    }
    return "cd \"" + text + "\" -> " + std::to_string(result);
}

// Picks among the PC folders that can be made current, judged by ASCII names, no reserved part and
// a length of at most 258. The root, the empty key, is in the list from the start, so there is
// something to pick even in an empty tree.
std::string Session::ChoosePcFolder() {
    std::vector<std::string> folders = {""};
    for (const auto& [key, entry] : pcTree_)
        if (entry.directory && IsAsciiKey(key) && IsWindowsFolderKey(key) &&
            PcText(key).size() <= kLongestCurrentDirectory)
            folders.push_back(key);
    pcFolder_ = random_.Pick(folders);
    return "PC panel in \"" + pcFolder_ + "\"";
}

// Runs in four stages: choose the items and the destination, describe in `step` what should become
// of each, call the plug-in under a fault plan, then compare the trees before and after with that
// description. The expectations are fixed before the call, so the result cannot influence them.
std::string Session::Transfer(bool toPc, bool move) {
    // An earlier step may have moved the PC panel's folder away; the panel then falls back to the
    // root of the tree.
    auto pcFolder = pcTree_.find(pcFolder_);
    if (!pcFolder_.empty() && (pcFolder == pcTree_.end() || !pcFolder->second.directory))
        pcFolder_.clear();

    TransferStep step;
    step.toPc = toPc;
    step.move = move;
    step.checkResult = options_.Has("result");
    std::string description =
        std::string(move ? "move" : "copy") + (toPc ? " to the PC" : " to the device");
    std::vector<const ListedItem*> picked;
    std::vector<PluginPanelItem> pcItems;
    // Now and then the selection is nothing but "..", which takes the place of whatever is picked
    // below.
    const bool parentOnly = random_.Percent(3);

    if (toPc) {
        std::vector<Selectable> chosen = PickItems(SelectableItems());
        if (chosen.empty() && !parentOnly) return description + ": nothing to pick";
        // Where to: the PC panel's folder as offered, another folder typed, one that does not
        // exist, or Esc.
        std::string destination = pcFolder_;
        // Starts from a fresh choice, so an Esc meant for an earlier input line is not repeated.
        nextInput_ = InputChoice();
        switch (random_.Weighted({85, 5, 4, 6})) {
            case 1:
                ChoosePcFolder();
                // ChoosePcFolder writes to pcFolder_, but the panel itself must not move. With the
                // panel in "A" and "B" chosen, the swap leaves "B" in `destination` and puts "A"
                // back.
                std::swap(destination, pcFolder_);
                break;
            case 2:
                destination = JoinKey(pcFolder_, "missing" + std::to_string(random_.Below(10)));
                // The added name may push the path over the limit, in which case the folder
                // offered is used after all.
                if (PcText(destination).size() > kLongestCurrentDirectory) destination = pcFolder_;
                break;
            case 3:
                nextInput_.cancel = true;
                break;
            default:
                break;
        }
        nextInput_.text = OemFromAnsi(PcText(destination));
        step.targetFolderKey = destination;
        for (const Selectable& item : chosen) {
            if (parentOnly) break;
            picked.push_back(item.listed);
            StepItem stepItem;
            stepItem.shown = item.listed->item.FindData.cFileName;
            stepItem.directory = item.directory;
            stepItem.sourceKey =
                AtDriveList() ? KeyOf(item.native) : JoinKey(deviceFolder_, KeyOf(item.native));
            stepItem.targetKey = JoinKey(destination, KeyOf(item.native));
            // Noted before the call, so that the check knows this item has a reason to be turned
            // down.
            if (IsReservedPcName(AnsiOf(item.native)))
                stepItem.refusal = "a name Windows cannot hold";
            step.items.push_back(stepItem);
            description += " \"" + KeyOf(item.native) + "\"";
        }
        // One file typed to a path that names no PC folder goes to that very path.
        auto typed = pcTree_.find(destination);
        // Applies to a single file only; several items or a folder keep the targets set above. A
        // file "a.txt" sent to "Docs/missing7", where no such folder exists, is expected as
        // "Docs/missing7" itself, with "Docs" as the target folder.
        if (!parentOnly && !nextInput_.cancel && step.items.size() == 1 &&
            !step.items[0].directory && !destination.empty() &&
            (typed == pcTree_.end() || !typed->second.directory)) {
            step.underNewName = true;
            step.targetFolderKey = ParentKey(destination);
            step.items[0].targetKey = destination;
            step.items[0].refusal.clear();  // the new name is one Windows can hold
        }
        description += " into \"" + destination + "\"";
    } else {
        std::vector<std::pair<fs::path, const TreeEntry*>> candidates;
        for (const auto& [key, entry] : EntriesBelow(pcTree_, pcFolder_)) {
            // Only direct children can be shown in the panel, and partial files are not offered
            // for copying.
            if (ParentKey(key) != pcFolder_ || IsPartialKey(key)) continue;
            fs::path native = fs::u8path(LeafOfKey(key));
            // Far names a PC file by its OEM name; one that names another file is no item of it.
            if (NativeFromOem(PcOemName(native)) != native) continue;
            // A folder copied from the device may hold names Windows has no files for: Far
            // would never list them.
            if (IsReservedPcName(AnsiOf(native))) continue;
            candidates.emplace_back(native, &entry);
        }
        if (candidates.empty() && !parentOnly) return description + ": nothing to pick";
        int count = candidates.empty()
                        ? 0
                        : 1 + random_.Below(std::min<int>(4, static_cast<int>(candidates.size())));
        // Shuffles the positions, keeps the first `count` and sorts them again, which gives
        // distinct files in the order of the tree. If five files shuffle to 3, 0, 4, 1, 2 and two
        // are wanted, 3 and 0 are kept and handed over as 0 and 3.
        std::vector<size_t> order(candidates.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(random_.Below(static_cast<int>(i)))]);
        order.resize(static_cast<size_t>(count));
        std::sort(order.begin(), order.end());
        step.targetFolderKey = deviceFolder_;
        for (size_t index : order) {
            if (parentOnly) break;
            const auto& [native, entry] = candidates[index];
            PluginPanelItem item;
            // Zeroed first, because only name, attributes, size and flags are filled in below.
            std::memset(&item, 0, sizeof item);
            std::string oem = PcOemName(native);
            std::snprintf(item.FindData.cFileName, sizeof item.FindData.cFileName, "%s",
                          oem.c_str());
            item.FindData.dwFileAttributes =
                entry->directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
            item.FindData.nFileSizeLow = static_cast<DWORD>(entry->size);
            // A single file is passed without the selection mark, the same rule the device side
            // follows through `picked.size() > 1`.
            item.Flags = count > 1 ? PPIF_SELECTED : 0;
            pcItems.push_back(item);
            StepItem stepItem;
            stepItem.shown = oem;
            stepItem.directory = entry->directory;
            stepItem.sourceKey = JoinKey(pcFolder_, KeyOf(native));
            stepItem.targetKey = JoinKey(deviceFolder_, KeyOf(native));
            // The server is sent ANSI paths. If the OEM name changes on the way to ANSI and back,
            // the file cannot be named to the server, and a refusal is expected.
            if (OemFromAnsi(AnsiFromOem(oem)) != oem)
                stepItem.refusal = "a PC name the ANSI code page cannot spell";
            step.items.push_back(stepItem);
            description += " \"" + KeyOf(native) + "\"";
        }
        description += " from \"" + pcFolder_ + "\"";
    }
    if (parentOnly) {
        PluginPanelItem parent;
        std::memset(&parent, 0, sizeof parent);
        std::snprintf(parent.FindData.cFileName, sizeof parent.FindData.cFileName, "..");
        parent.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        // Both directions use pcItems for this case, so the items picked from the listing are
        // dropped.
        pcItems = {parent};
        picked.clear();
        StepItem stepItem;
        stepItem.shown = "..";
        stepItem.parent = true;
        step.items = {stepItem};
        description += " \"..\"";
    }

    // Replaces the general plan Play set for the step. It comes after all the picking, right
    // before the operation, so the counting of calls begins with the plug-in's own.
    FaultPlan plan = PlanFaults(true, false);
    serverClass_.made->StartStep(plan);
    std::unique_ptr<OperationItems> items =
        toPc && !parentOnly ? std::make_unique<OperationItems>(picked, picked.size() > 1)
                            : std::make_unique<OperationItems>(pcItems);
    // Copies, because Snapshot overwrites both members after the call. Both sides are kept since a
    // transfer must also leave alone what it was not asked to touch.
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    if (toPc) {
        char destPath[kFarPathSize];
        // This is the panel's folder, which the plug-in offers in its input line. The destination
        // chosen above reaches it only through AnswerInput, as if typed over the offer.
        std::snprintf(destPath, sizeof destPath, "%s", OemFromAnsi(PcText(pcFolder_)).c_str());
        step.result = GetFiles(panel_, items->Data(), items->Count(), move ? 1 : 0, destPath, 0);
    } else {
        // PutFiles is given bare names and no folder, so the current directory has to say where
        // they are.
        SetCurrentDirectoryA(OemFromAnsi(PcText(pcFolder_)).c_str());
        step.result = PutFiles(panel_, items->Data(), items->Count(), move ? 1 : 0, 0);
    }
    // Read before the items are released: the flags show which items the plug-in deselected.
    for (int i = 0; i < items->Count(); ++i) {
        const DWORD flags = (*items)[static_cast<size_t>(i)].Flags;  // a packed field: copied out
        step.flagsAfter.push_back(flags);
    }
    items.reset();
    Snapshot();

    if (AtDriveList()) {
        // No folder is open at the drive list, so whatever was asked, neither tree may change.
        CheckUnchanged("a transfer at the drive list", Trees{deviceBefore, deviceTree_},
                       Trees{pcBefore, pcTree_}, violations_);
    } else {
        PlaceOfCallPath placeOf = [this](uint16_t location, const std::string& path) {
            return PlaceOf(location, path);
        };
        // CheckTransfer takes the source's trees first and the target's second, so the pairs
        // change places with the direction.
        if (toPc)
            CheckTransfer(step, journal_, Trees{deviceBefore, deviceTree_},
                          Trees{pcBefore, pcTree_}, placeOf, violations_);
        else
            CheckTransfer(step, journal_, Trees{pcBefore, pcTree_},
                          Trees{deviceBefore, deviceTree_}, placeOf, violations_);
    }
    // Tells what was planned, not what happened: a fault set for call 4 is not met by an operation
    // that makes three. The "!" in the journal's summary marks the ones that struck.
    std::string planText;
    if (plan.failCall)
        planText +=
            " | fault call " + std::to_string(plan.failCall) + "=" + std::to_string(plan.failCode);
    if (plan.stop != StopKind::None)
        planText += std::string(" | ") + (plan.stop == StopKind::Escape ? "Esc" : "Ctrl+Break") +
                    " at progress " + std::to_string(plan.stopAtProgress);
    return description + planText + " -> " + std::to_string(step.result);
}

// The same stages as Transfer, without a destination: pick, describe, plan, call, compare. The PC
// tree is compared too, since a delete on the device must not reach it.
std::string Session::Delete() {
    DeleteStep step;
    std::vector<Selectable> chosen = PickItems(SelectableItems());
    const bool parentOnly = random_.Percent(3);
    std::vector<const ListedItem*> picked;
    std::string description = "delete";
    PluginPanelItem parent;
    std::memset(&parent, 0, sizeof parent);
    std::snprintf(parent.FindData.cFileName, sizeof parent.FindData.cFileName, "..");
    parent.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    if (parentOnly) {
        StepItem stepItem;
        stepItem.shown = "..";
        stepItem.parent = true;
        step.items.push_back(stepItem);
        description += " \"..\"";
    } else {
        // The selection is in panel order by now, so this keeps its first three, even when the
        // whole folder was drawn. A delete thus stays small and the device lasts for the later
        // steps.
        if (chosen.size() > 3) chosen.resize(3);
        for (const Selectable& item : chosen) {
            picked.push_back(item.listed);
            StepItem stepItem;
            stepItem.shown = item.listed->item.FindData.cFileName;
            stepItem.directory = item.directory;
            stepItem.sourceKey =
                AtDriveList() ? KeyOf(item.native) : JoinKey(deviceFolder_, KeyOf(item.native));
            step.items.push_back(stepItem);
            description += " \"" + KeyOf(item.native) + "\"";
        }
        if (picked.empty()) return "delete: nothing to pick";
    }
    // The only step that passes `deleting`, and so the only one whose plan can falsify the
    // listings that tell whether a folder is empty.
    FaultPlan plan = PlanFaults(false, true);
    serverClass_.made->StartStep(plan);
    std::unique_ptr<OperationItems> items =
        parentOnly ? std::make_unique<OperationItems>(std::vector<PluginPanelItem>{parent})
                   : std::make_unique<OperationItems>(picked, picked.size() > 1);
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    step.result = DeleteFiles(panel_, items->Data(), items->Count(), 0);
    // The items are released only after the call has returned, as the plug-in works on their
    // memory.
    items.reset();
    Snapshot();
    PlaceOfCallPath placeOf = [this](uint16_t location, const std::string& path) {
        return PlaceOf(location, path);
    };
    if (AtDriveList())
        CheckUnchanged("a delete at the drive list", Trees{deviceBefore, deviceTree_},
                       Trees{pcBefore, pcTree_}, violations_);
    else
        CheckDelete(step, journal_, Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_},
                    placeOf, violations_);
    std::string planText;
    if (plan.failCall)
        planText +=
            " | fault call " + std::to_string(plan.failCall) + "=" + std::to_string(plan.failCode);
    // Numbered like the plan, from 1: "listing 2 counts 0" means that the second such listing
    // hides what the folder holds.
    if (plan.lieAtListing)
        planText += " | listing " + std::to_string(plan.lieAtListing) + " counts 0";
    if (plan.failListing) planText += " | listing " + std::to_string(plan.failListing) + " fails";
    return description + planText + " -> " + std::to_string(step.result);
}

// Types a new name, one already listed, a long one, or presses Esc. At the drive list the same
// call is made, and atDriveList tells the check what to expect there.
std::string Session::MakeFolder() {
    MakeFolderStep step;
    step.atDriveList = AtDriveList();
    step.folderKey = deviceFolder_;
    step.roundTripMatters = options_.Has("bestfit");
    nextInput_ = InputChoice();
    // The weight of a long name drops to 0 when that class is left out, while the other case
    // numbers stay as they are.
    switch (random_.Weighted({70, 12, options_.Has("long") ? 10 : 0, 8})) {
        case 1:
            // A name already in the folder tests the collision. An empty listing has none to give,
            // so the choice falls through to an ordinary name.
            if (!listing_.empty()) {
                nextInput_.text =
                    listing_[static_cast<size_t>(random_.Below(static_cast<int>(listing_.size())))]
                        .item.FindData.cFileName;
                break;
            }
            [[fallthrough]];
        case 0:
            nextInput_.text = random_.Pick(pools_.typedFolderNames);
            // The number makes most repeats of a pool name differ; without it the same name soon
            // turns up twice in one folder.
            if (random_.Percent(50)) nextInput_.text += " " + std::to_string(random_.Below(1000));
            break;
        case 2:
            nextInput_.text =
                LongName(40 + static_cast<size_t>(random_.Below(80)), random_.Below(100), true)
                    .generic_u8string();
            break;
        default:
            nextInput_.cancel = true;
            break;
    }
    FaultPlan plan = PlanFaults(false, false);
    serverClass_.made->StartStep(plan);
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    // Handed over empty: the name comes from the answer to the input line, taken from nextInput_.
    char name[kFarPathSize] = {};
    step.result = MakeDirectory(panel_, name, 0);
    Snapshot();
    PlaceOfCallPath placeOf = [this](uint16_t location, const std::string& path) {
        return PlaceOf(location, path);
    };
    CheckMakeFolder(step, journal_, Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_},
                    placeOf, violations_);
    // The typed text is OEM, so it is turned into UTF-8 for the log, whose other names are spelled
    // that way.
    return "mkdir " +
           (nextInput_.cancel ? std::string("(Esc)")
                              : "\"" + NativeFromOem(nextInput_.text).generic_u8string() + "\"") +
           (plan.failCall ? " | fault call " + std::to_string(plan.failCall) + "=" +
                                std::to_string(plan.failCode)
                          : "") +
           " -> " + std::to_string(step.result);
}

std::string Session::IdleBreak() {
    // No operation is there to stop. The later steps use the same panel, so they would meet
    // whatever this break left behind.
    DeliverStop(StopKind::Break);
    return "Ctrl+Break while nothing runs";
}

// Wraps the steps that may move a panel but must leave both trees as they were. The step's own log
// line names it in a violation, which is why it is produced before the comparison.
std::string Session::ChangingNothing(const std::function<std::string()>& step) {
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    std::string line = step();
    Snapshot();
    CheckUnchanged(line.c_str(), Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_},
                   violations_);
    return line;
}

}  // namespace randomized

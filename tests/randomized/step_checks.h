// The rules each step is held to, from the trees before and after it, the server calls and the
// questions of its journal, and what the operation was asked to do: nothing lost or changed but
// what the operation promised, no source removed before its copy is whole, every item done,
// skipped on the user's word or reported, and nothing touched after the user stopped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "far/plugin_interface.h"
#include "tests/randomized/session_journal.h"
#include "tests/randomized/tree_snapshot.h"

namespace randomized {

struct Violation {
    std::string rule;  // a short tag: the kind of fault, for the run's summary
    std::string text;
};
using Violations = std::vector<Violation>;

struct Trees {
    const Tree& before;
    const Tree& after;
};

// Where a path a call names lies: its side (kLocationPc or kLocationDevice) and its key in that
// side's tree; an empty key with `outside` set for a path outside both trees.
struct CallPlace {
    uint16_t side = 0;
    std::string key;
    bool outside = false;
};
using PlaceOfCallPath = std::function<CallPlace(uint16_t location, const std::string& path)>;

struct StepItem {
    std::string shown;  // the name handed over (OEM)
    bool directory = false;
    bool parent = false;    // ".." (Far 1.75 hands it over with the cursor on it)
    std::string sourceKey;  // in the source side's tree
    std::string targetKey;  // in the target side's tree (transfers)
    std::string refusal;    // not empty: why the item must be refused with 123 unsent
};

struct TransferStep {
    bool toPc = false;
    bool move = false;
    // One file typed to a PC path that is no folder: its item's target is that path.
    bool underNewName = false;
    std::string targetFolderKey;
    std::vector<StepItem> items;
    int result = 0;
    std::vector<DWORD> flagsAfter;
    bool checkResult = true;
};

void CheckTransfer(const TransferStep& step, const Journal& journal, Trees source, Trees target,
                   const PlaceOfCallPath& placeOf, Violations& violations);

struct DeleteStep {
    std::vector<StepItem> items;
    int result = 0;
};

void CheckDelete(const DeleteStep& step, const Journal& journal, Trees device, Trees pc,
                 const PlaceOfCallPath& placeOf, Violations& violations);

struct MakeFolderStep {
    bool atDriveList = false;
    std::string folderKey;          // the panel's folder on the device
    bool roundTripMatters = false;  // a typed name must not make a folder under a look-alike
    int result = 0;
};

void CheckMakeFolder(const MakeFolderStep& step, const Journal& journal, Trees device, Trees pc,
                     const PlaceOfCallPath& placeOf, Violations& violations);

// Steps that change nothing: listings, cd, a Ctrl+Break while nothing runs.
void CheckUnchanged(const char* what, Trees device, Trees pc, Violations& violations);

// Every step: no partial file left behind, every saved screen put back.
void CheckLeftovers(const Tree& device, const Tree& pc, const Journal& journal,
                    Violations& violations);

// The code whose system text a question shows; -1 when none of the codes the sessions meet.
int CodeOfSystemText(const std::string& text);

}  // namespace randomized

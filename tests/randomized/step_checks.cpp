/*
 * Judges one step of a randomized session by comparing the trees of the device and the PC before
 * and after it with the journal of server calls and user questions, and appends a violation for
 * each rule found broken instead of stopping at the first. For transfers and deletes the journal
 * is merged into one timeline, its entries are handed to the selected items in order, and the item
 * at which the user stopped is worked out. A walk over the items then carries answers such as
 * "skip all" forward, so the items must be visited in their original order. Making a folder, steps
 * that should change nothing, and leftovers have shorter checks of their own.
 */
#include "tests/randomized/step_checks.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "device/device_server.h"
#include "hostlink/error_report.h"
#include "sim/native_text.h"
#include "tests/randomized/odd_names.h"

namespace randomized {

namespace {

// The buttons of the questions, as the plug-in numbers them.
constexpr int kOverwriteThis = 0;
constexpr int kOverwriteAll = 1;
constexpr int kOverwriteSkip = 2;
constexpr int kOverwriteSkipAll = 3;
constexpr int kOverwriteCancel = 4;
// Button numbers restart with each question, so 1 is "overwrite all", "skip all errors" or "remove
// all" depending on what was asked. An answer therefore has to be read together with the
// question's kind, as AnsweredWith does.
constexpr int kErrorSkipAll = 1;
constexpr int kErrorCancel = 2;
constexpr int kRemove = 0;
constexpr int kRemoveAll = 1;
constexpr int kSkipFolder = 2;
constexpr int kStopDeleting = 3;
constexpr int kYes = 0;

// Must stay among the codes CodeOfSystemText knows: otherwise the text of a correct refusal reads
// as -1 and CheckRefusal reports it.
constexpr int kInvalidNameCode = 123;
// The line of the transfer error question that holds the system's text: after the title, the
// source and the target.
constexpr size_t kTransferErrorTextLine = 3;

// One moment of the journal: exactly one of `call` and `question` is set, the other is null. The
// pointers lead into the journal, which must outlive the event.
struct Event {
    int sequence;
    const JournalCall* call;
    const JournalQuestion* question;
};

// Relies on calls and questions being numbered in one common sequence. The sort is not stable, so
// entries with equal numbers would come out in no fixed order.
std::vector<Event> Timeline(const Journal& journal) {
    std::vector<Event> events;
    for (const JournalCall& call : journal.calls) events.push_back({call.sequence, &call, nullptr});
    for (const JournalQuestion& question : journal.questions)
        events.push_back({question.sequence, nullptr, &question});
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.sequence < b.sequence; });
    return events;
}

// FileDelete is left out although a move under a new name ends with one; CheckTransfer adds it for
// that case alone.
bool IsTransferCall(const std::string& operation) {
    return operation == "FileCopy" || operation == "FileMove" || operation == "DirCopy" ||
           operation == "DirMove";
}

const char* TransferOperation(bool directory, bool move) {
    if (directory) return move ? "DirMove" : "DirCopy";
    return move ? "FileMove" : "FileCopy";
}

// Questions show paths of up to 259 characters: a longer one is cut at its end.
constexpr size_t kLongestShownPath = 259;

// A question's path names the item: it ends in the item's own name, or in as much of it as the
// cut left.
bool NamesItem(const std::string& line, const StepItem& item) {
    // Without a backslash the whole line is taken as the name; otherwise the part after the last
    // one, so `C:\a\b.txt` gives `b.txt`.
    size_t slash = line.rfind('\\');
    std::string last = slash == std::string::npos ? line : line.substr(slash + 1);
    // A line shorter than the limit is complete, so nothing but an equal name counts. At the limit
    // a prefix is enough: `rep` matches `report.txt`. If the cut left nothing after the backslash,
    // the empty rest matches any item, and the order of the search in Attribute decides which one
    // is meant.
    if (last == item.shown) return true;
    // The cut may leave part of the name, or none of it.
    return line.size() >= kLongestShownPath && item.shown.rfind(last, 0) == 0;
}

// A line the question does not have reads as empty, so callers can ask for a fixed position
// without checking the number of lines.
std::string Line(const JournalQuestion& question, size_t index) {
    return index < question.lines.size() ? question.lines[index] : std::string();
}

// The first pass finds keys that were removed or altered, the second those that were added; no key
// can come from both, so the list holds no duplicates. With `a` and `b` before, and an altered `b`
// and a new `c` after, the result is `a`, `b`, `c`.
std::vector<std::string> ChangedKeys(Trees trees) {
    std::vector<std::string> changed;
    for (const auto& [key, entry] : trees.before) {
        auto after = trees.after.find(key);
        if (after == trees.after.end() || after->second != entry) changed.push_back(key);
    }
    for (const auto& [key, entry] : trees.after)
        if (trees.before.count(key) == 0) changed.push_back(key);
    std::sort(changed.begin(), changed.end());
    return changed;
}

bool Has(const Tree& tree, const std::string& key) {
    return tree.count(key) != 0;
}

// Whether any key at or below `prefix` differs between the two trees.
bool ChangedWithin(const std::vector<std::string>& changed, const std::string& prefix) {
    for (const std::string& key : changed)
        if (KeyWithin(key, prefix)) return true;
    return false;
}

bool HoldsEntries(const Tree& tree, const std::string& folder) {
    TreeRange below = EntriesBelow(tree, folder);
    return below.begin() != below.end();
}

void Report(Violations& violations, const std::string& rule, const std::string& text) {
    violations.push_back({rule, text});
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The item as it is on disk: two items may show alike, never two files.
std::string NameOf(const StepItem& item) {
    // The parent entry is named by its shown text, since it is not one of the files or folders
    // being worked on; the checks below pass over it.
    return item.parent ? Quoted(item.shown) : Quoted(LeafOfKey(item.sourceKey));
}

// The second path appears only when there is one: `FileCopy("a", "b")`, but `FileDelete("a")`.
std::string Describe(const JournalCall& call) {
    std::string text = call.operation + "(" + Quoted(call.first);
    if (!call.second.empty()) text += ", " + Quoted(call.second);
    return text + ")";
}

// ---- Transfers --------------------------------------------------------------------------------

// Changes on the target side lie below the items' targets, and every file or folder written
// there is its source's; on the source side a copy changes nothing, and a move only removes
// sources whose copies are whole.
void CheckTransferTrees(const TransferStep& step, Trees source, Trees target,
                        Violations& violations) {
    // Gives the first item whose target is the key or a folder above it, or null. The pointer
    // leads into `step.items`. The parent entry is skipped, so it can never account for a change.
    auto itemOfTarget = [&](const std::string& key) -> const StepItem* {
        for (const StepItem& item : step.items)
            if (!item.parent && KeyWithin(key, item.targetKey)) return &item;
        return nullptr;
    };
    auto itemOfSource = [&](const std::string& key) -> const StepItem* {
        for (const StepItem& item : step.items)
            if (!item.parent && KeyWithin(key, item.sourceKey)) return &item;
        return nullptr;
    };
    // Each changed key yields at most one violation. The owner is looked for first because the
    // later checks build on the item's keys.
    for (const std::string& key : ChangedKeys(target)) {
        const StepItem* item = itemOfTarget(key);
        if (item == nullptr) {
            Report(violations, "outside-targets", "changed outside the items' targets: " + key);
            continue;
        }
        auto after = target.after.find(key);
        // Overwriting replaces an entry and never takes it away, so a key missing afterwards is a
        // violation whatever the user answered.
        if (after == target.after.end()) {
            Report(violations, "target-removed", "removed on the target side: " + key);
            continue;
        }
        // Only the item's own top name is tested, not the names deeper in a folder. It goes
        // through the ANSI form, the one IsReservedPcName is given.
        if (step.toPc && key == item->targetKey &&
            IsReservedPcName(AnsiOf(fs::u8path(LeafOfKey(key))))) {
            Report(violations, "reserved-written",
                   "a name Windows cannot hold was written to the PC: " + key);
            continue;
        }
        // Swaps the item's target prefix for its source prefix: with target `T/new` and source
        // `S/old`, the key `T/new/a.txt` leads to `S/old/a.txt`. This also holds when the item
        // gets another name.
        const std::string sourceKey = item->sourceKey + key.substr(item->targetKey.size());
        // Looked up in the tree before the step, because a move may have removed the source by
        // now.
        auto from = source.before.find(sourceKey);
        // Folders are compared by kind alone, files by their whole entry, so a folder entry that
        // differs in some other way is not reported as wrong content.
        if (from == source.before.end()) {
            Report(violations, "wrong-content",
                   "written without a source (" + sourceKey + "): " + key);
        } else if (from->second.directory != after->second.directory) {
            Report(violations, "wrong-content",
                   "a file stands for a folder, or a folder for a file: " + key);
        } else if (!after->second.directory && from->second != after->second) {
            Report(violations, "wrong-content",
                   "written, and not byte for byte its source " + sourceKey + ": " + key);
        }
    }
    // The source side allows a single kind of change: a move may remove an entry that belongs to
    // an item and whose copy is whole.
    for (const std::string& key : ChangedKeys(source)) {
        if (!step.move) {
            Report(violations, "copy-changed-source", "a copy changed its source side: " + key);
            continue;
        }
        const StepItem* item = itemOfSource(key);
        if (item == nullptr) {
            Report(violations, "outside-sources", "a move changed what it does not move: " + key);
            continue;
        }
        // A key that still exists was altered or newly created, and a move may do neither on its
        // source side.
        if (Has(source.after, key)) {
            Report(violations, "source-changed",
                   "a move changed a source instead of removing it: " + key);
            continue;
        }
        const std::string targetKey = item->targetKey + key.substr(item->sourceKey.size());
        auto copy = target.after.find(targetKey);
        // `at` cannot throw here: the key is in the list of changes and is gone afterwards, so it
        // must have been there before.
        const TreeEntry& original = source.before.at(key);
        if (copy == target.after.end() || copy->second.directory != original.directory ||
            (!original.directory && copy->second != original)) {
            Report(violations, "source-lost",
                   "a source was removed before its copy was whole: " + key + " (copy " +
                       targetKey + (copy == target.after.end() ? " missing)" : " differs)"));
        }
    }
}

// The item's copy is whole (and, for a move, its source gone).
bool TransferDone(const TransferStep& step, const StepItem& item, Trees source, Trees target) {
    // The original is taken from the tree before the step, as a finished move leaves none behind.
    // A missing original or a different kind at the target means not done.
    auto top = target.after.find(item.targetKey);
    auto original = source.before.find(item.sourceKey);
    if (top == target.after.end() || original == source.before.end() ||
        top->second.directory != original->second.directory)
        return false;
    if (!original->second.directory && top->second != original->second) return false;
    // A folder is done when each entry it held has its counterpart at the target. Further entries
    // there do no harm, so a folder merged into an existing one can still be whole.
    for (const auto& [key, entry] : EntriesBelow(source.before, item.sourceKey)) {
        auto copy = target.after.find(item.targetKey + key.substr(item.sourceKey.size()));
        if (copy == target.after.end() || copy->second.directory != entry.directory) return false;
        if (!entry.directory && copy->second != entry) return false;
    }
    // For a move the item's top key must also be gone; a complete copy with its source still in
    // place is not a finished move.
    return !step.move || !Has(source.after, item.sourceKey);
}

// What the journal holds about one item, in the order it happened. The pointers lead into the
// journal, and a record's index is that of its item in the step.
struct ItemRecord {
    std::vector<const JournalCall*> calls;
    std::vector<const JournalQuestion*> questions;
};

using CallNamesItem = std::function<bool(const JournalCall&, const StepItem&)>;

// Calls that `isItemCall` claims and the questions of `itemQuestions` go to the item they name,
// the first one from the last item named on, as the operation goes through its items in order.
// `finishesItem` tells the calls whose success leaves nothing more to do for the item.
std::vector<ItemRecord> Attribute(const std::vector<StepItem>& items, const Journal& journal,
                                  const std::function<bool(const JournalCall&)>& isItemCall,
                                  const std::function<bool(const JournalCall&)>& finishesItem,
                                  const CallNamesItem& callNames,
                                  const std::set<QuestionKind>& itemQuestions,
                                  Violations& violations) {
    // One record per item, the parent entry included, so that indexes agree; the record of the
    // parent entry stays empty.
    std::vector<ItemRecord> records(items.size());
    // Never moves back. The search starts at the item itself, not after it, so several calls and
    // questions in a row can go to the same item.
    size_t cursor = 0;
    for (const Event& event : Timeline(journal)) {
        if (event.call != nullptr) {
            if (!isItemCall(*event.call)) continue;
            // An item whose transfer or removal succeeded is not sent again: such a call is
            // another item's, named wrongly.
            auto finished = [&](size_t i) {
                // Only the latest call counts: after a failure the same item may be sent again, as
                // when the user agrees to overwrite. Without this test, a wrong second call for a
                // finished item would pass as its own.
                const std::vector<const JournalCall*>& calls = records[i].calls;
                return !calls.empty() && calls.back()->result == kServerOk &&
                       finishesItem(*calls.back());
            };
            size_t i = cursor;
            while (i < items.size() &&
                   (items[i].parent || finished(i) || !callNames(*event.call, items[i])))
                ++i;
            // The cursor stays where it was, so one stray call does not disturb how later calls
            // are assigned.
            if (i == items.size()) {
                Report(violations, "foreign-call",
                       "the server was asked for " + Describe(*event.call) +
                           ", which names no selected item in its turn");
                continue;
            }
            cursor = i;
            records[i].calls.push_back(event.call);
            continue;
        }
        const JournalQuestion& question = *event.question;
        // Questions about the whole operation, such as its destination or its confirmation, belong
        // to no item and are judged by the callers.
        if (itemQuestions.count(question.kind) == 0) continue;
        // A question of a kind comes once per item; it names the item by its source or its
        // target (an error question shows both).
        auto asksAbout = [&](size_t i) {
            // Lets items that look alike each get their own question: if two items are both shown
            // as `a_b.txt`, the first overwrite question goes to the first and the next one to the
            // second.
            for (const JournalQuestion* earlier : records[i].questions)
                if (earlier->kind == question.kind) return false;
            return NamesItem(Line(question, 1), items[i]) ||
                   (question.kind == QuestionKind::TransferError &&
                    NamesItem(Line(question, 2), items[i]));
        };
        // Unlike the search for calls, this one does not pass over items whose last call
        // succeeded.
        size_t i = cursor;
        while (i < items.size() && (items[i].parent || !asksAbout(i))) ++i;
        if (i == items.size()) {
            Report(violations, "foreign-question",
                   "a question names no selected item in its turn: " + Quoted(Line(question, 1)));
            continue;
        }
        cursor = i;
        records[i].questions.push_back(&question);
    }
    return records;
}

// True as soon as one question of this kind got one of the listed answers. A question never asked
// gives false, just like one answered otherwise.
bool AnsweredWith(const ItemRecord& record, QuestionKind kind, std::initializer_list<int> answers) {
    for (const JournalQuestion* question : record.questions)
        if (question->kind == kind &&
            std::find(answers.begin(), answers.end(), question->answer) != answers.end())
            return true;
    return false;
}

// Counts the question whatever its answer, because showing an error is enough to account for an
// item.
bool Asked(const ItemRecord& record, QuestionKind kind) {
    for (const JournalQuestion* question : record.questions)
        if (question->kind == kind) return true;
    return false;
}

// A Ctrl+Break is kept apart from the answer: the question may have been answered with a harmless
// button while the break came in.
bool BreakDuring(const ItemRecord& record, QuestionKind kind) {
    for (const JournalQuestion* question : record.questions)
        if (question->kind == kind && question->breakDelivered) return true;
    return false;
}

bool AnyCallResult(const ItemRecord& record, HRESULT result) {
    for (const JournalCall* call : record.calls)
        if (call->result == result) return true;
    return false;
}

// The server stopped the item's own transfer or removal on the user's request; a listing that
// answers 995 stops nothing the user asked to stop.
bool ServerStopped(const ItemRecord& record) {
    for (const JournalCall* call : record.calls)
        if (call->result == kErrorOperationAborted && call->operation != "ListDirectory")
            return true;
    return false;
}

// Counts any kind of stop sent while a call was running, whatever result that call came back with.
bool StopDuringCall(const ItemRecord& record) {
    for (const JournalCall* call : record.calls)
        if (call->stopDelivered != StopKind::None) return true;
    return false;
}

// The first item at which the user (or the server, with 995) stopped the operation: the items
// before it are accounted for, those after it are never reached. A Ctrl+Break pressed during a
// transfer's error question may let the next item start, since its copy is cancelled at its
// first progress report and nothing of it stays; a delete has no such report, so there a break
// during any question keeps every later item.
size_t StopIndex(const std::vector<ItemRecord>& records, QuestionKind errorKind,
                 QuestionKind choiceKind, std::initializer_list<int> choiceStops,
                 bool nextMayStart) {
    // The number of items stands for "never stopped": each index is then below it, so all items
    // have to be accounted for.
    size_t stop = records.size();
    for (size_t i = 0; i < records.size(); ++i) {
        const ItemRecord& record = records[i];
        size_t here = records.size();
        // These stop at the item itself. A break during the error question is the one case that
        // can move the stop on: at index 2 it gives 3 for a transfer, so item 3 may still have
        // calls but item 4 may not, while a delete stops at 2.
        if (AnsweredWith(record, choiceKind, choiceStops) ||
            AnsweredWith(record, errorKind, {kErrorCancel, kEscape}) || StopDuringCall(record) ||
            ServerStopped(record) || BreakDuring(record, choiceKind))
            here = i;
        else if (BreakDuring(record, errorKind))
            here = nextMayStart ? i + 1 : i;
        // The earliest stop wins. When a break moves it past the last item, the value equals the
        // number of items, the same as no stop.
        stop = std::min(stop, here);
    }
    return stop;
}

void CheckNothingAfterStop(const std::vector<StepItem>& items,
                           const std::vector<ItemRecord>& records, size_t stop,
                           const std::vector<std::vector<std::string>>& changedSides,
                           Violations& violations) {
    // Begins after the stop item, which may have been under way when the user stopped it. If
    // nobody stopped, the start lies past the end and the loop does not run.
    for (size_t i = stop + 1; i < items.size(); ++i) {
        if (items[i].parent) continue;
        if (!records[i].calls.empty() || !records[i].questions.empty())
            Report(violations, "after-stop",
                   "went on with " + NameOf(items[i]) + " after the user stopped at item " +
                       std::to_string(stop + 1));
        // Each list of changes is tested against both keys of the item, whichever side it comes
        // from. An item without a target key, as in a delete, is tested by its source alone.
        for (const std::vector<std::string>& changed : changedSides)
            if (ChangedWithin(changed, items[i].sourceKey) ||
                (!items[i].targetKey.empty() && ChangedWithin(changed, items[i].targetKey)))
                Report(violations, "after-stop",
                       "changed " + NameOf(items[i]) + " after the user stopped");
    }
}

// An item that must be refused: never sent, and reported as error 123 while errors are asked.
void CheckRefusal(const StepItem& item, const ItemRecord& record, bool reached, bool errorsAsked,
                  QuestionKind errorKind, size_t codeLine, Violations& violations) {
    // Comes before the other conditions because sending such an item is wrong even after a stop or
    // once errors are no longer asked.
    if (!record.calls.empty()) {
        Report(violations, "refusal-sent",
               NameOf(item) + " (" + item.refusal + ") was sent: " + Describe(*record.calls[0]));
        return;
    }
    // Silence is correct when the operation stopped before this item or the user had chosen to
    // skip all errors earlier.
    if (!reached || !errorsAsked) return;
    // The first error question decides. A text that CodeOfSystemText does not know gives -1 and so
    // is reported as a wrong code too.
    for (const JournalQuestion* question : record.questions) {
        if (question->kind != errorKind) continue;
        int code = CodeOfSystemText(Line(*question, codeLine));
        if (code != kInvalidNameCode)
            Report(violations, "refusal-code",
                   NameOf(item) + " (" + item.refusal + ") was refused with " +
                       Quoted(Line(*question, codeLine)) + ", not error 123");
        return;
    }
    Report(violations, "refusal-unasked",
           NameOf(item) + " (" + item.refusal + ") was not reported as error 123");
}

}  // namespace

void CheckTransfer(const TransferStep& step, const Journal& journal, Trees source, Trees target,
                   const PlaceOfCallPath& placeOf, Violations& violations) {
    const uint16_t sourceSide = step.toPc ? kLocationDevice : kLocationPc;
    const uint16_t targetSide = step.toPc ? kLocationPc : kLocationDevice;
    const std::vector<std::string> sourceChanges = ChangedKeys(source);
    const std::vector<std::string> targetChanges = ChangedKeys(target);

    bool destinationCancelled = false;
    for (const JournalQuestion& question : journal.questions)
        if (question.kind == QuestionKind::Destination && question.answer == kEscape)
            destinationCancelled = true;
    // A cancelled destination means that nothing is sent, nothing changes and the result is -1.
    // The return keeps the checks below from demanding that each item be accounted for.
    if (destinationCancelled) {
        for (const JournalCall& call : journal.calls)
            if (IsTransferCall(call.operation))
                Report(violations, "cancelled-sent",
                       "the destination was cancelled, yet " + Describe(call));
        if (!sourceChanges.empty() || !targetChanges.empty())
            Report(violations, "cancelled-changed",
                   "the destination was cancelled, yet the trees changed");
        if (step.checkResult && step.result != -1)
            Report(violations, "result",
                   "the cancelled destination gave " + std::to_string(step.result) + ", not -1");
        return;
    }

    CheckTransferTrees(step, source, target, violations);

    // A file moved under a new name is copied to it, and its source then deleted.
    const bool copyThenDelete = step.underNewName && step.move;
    // Tells whether a call is this item's own: the operation and, unless the item must be refused,
    // both places have to fit. A call sent to the wrong target thus matches no item and is
    // reported as foreign.
    auto callNames = [&](const JournalCall& call, const StepItem& item) {
        CallPlace from = placeOf(call.firstLocation, call.first);
        const bool sourceNamed =
            from.side == sourceSide && from.key == item.sourceKey && !from.outside;
        // The closing delete has only the source to go by, so it is settled before the operation
        // and the target are compared.
        if (copyThenDelete && call.operation == "FileDelete") return sourceNamed;
        const char* operation =
            step.underNewName ? "FileCopy" : TransferOperation(item.directory, step.move);
        if (call.operation != operation) return false;
        CallPlace to = placeOf(call.secondLocation, call.second);
        // An item that must never be sent is known by its source, wherever the call sends it.
        if (!item.refusal.empty()) return sourceNamed;
        // A copied file is sent with its full target path, while a moved file or a folder is sent
        // with the folder it goes into. For `a.txt` going to `T`, a copy must name `T/a.txt` and a
        // move `T`; a move under a new name is a copy here and names the full path.
        const std::string& expectedTarget =
            !item.directory && (!step.move || step.underNewName) ? item.targetKey
                                                                 : step.targetFolderKey;
        return sourceNamed && to.side == targetSide && to.key == expectedTarget && !to.outside;
    };
    auto isItemCall = [&](const JournalCall& call) {
        return IsTransferCall(call.operation) || (copyThenDelete && call.operation == "FileDelete");
    };
    // After the copy of a move under a new name the delete is still to come. If the copy counted
    // as the end, that delete would find its item finished and be reported as foreign.
    auto finishesItem = [&](const JournalCall& call) {
        return !(copyThenDelete && call.operation == "FileCopy");
    };
    std::vector<ItemRecord> records =
        Attribute(step.items, journal, isItemCall, finishesItem, callNames,
                  {QuestionKind::Overwrite, QuestionKind::TransferError}, violations);
    // Escape is not among the stops of the overwrite question: the walk below counts it as
    // skipping that one item.
    const size_t stop = StopIndex(records, QuestionKind::TransferError, QuestionKind::Overwrite,
                                  {kOverwriteCancel}, true);

    // These three carry the user's lasting answers from item to item. They are updated at the end
    // of each round, so an item is judged by its own record and by answers given before it, not by
    // its own answer twice.
    bool errorsAsked = true;
    bool skipExisting = false;
    bool overwriteAll = false;
    bool everyItemDone = true;
    int itemCount = 0;
    for (size_t i = 0; i < step.items.size(); ++i) {
        const StepItem& item = step.items[i];
        if (item.parent) continue;
        ++itemCount;
        const ItemRecord& record = records[i];
        // What stood at the target is replaced only on the user's word.
        if (!overwriteAll &&
            !AnsweredWith(record, QuestionKind::Overwrite, {kOverwriteThis, kOverwriteAll}))
            for (const std::string& key : targetChanges)
                if (KeyWithin(key, item.targetKey) && Has(target.before, key) &&
                    !target.before.at(key).directory) {
                    // Only files that stood there before need the question; new files and folders
                    // merged into do not. One report per item is enough, hence the break.
                    Report(violations, "overwritten-unasked",
                           "replaced without the overwrite question: " + key);
                    break;
                }
        // The trees alone could mislead: if an identical file already lay at the target and the
        // user skipped it, the copy looks whole although nothing was sent. So the item's last call
        // must have succeeded as well.
        const bool done = TransferDone(step, item, source, target) && !record.calls.empty() &&
                          record.calls.back()->result == kServerOk;
        if (!done) everyItemDone = false;
        if (!item.refusal.empty())
            CheckRefusal(item, record, i < stop, errorsAsked, QuestionKind::TransferError,
                         kTransferErrorTextLine, violations);
        // The item at the stop is exempt, since it may have been cut short. Those before it must
        // be done, skipped or reported, unless errors are no longer asked.
        if (i < stop && !done) {
            // After "skip all", existing targets raise no question any more; the only trace is a
            // call that failed because the target exists, and that counts as a skip.
            const bool skipped = AnsweredWith(record, QuestionKind::Overwrite,
                                              {kOverwriteSkip, kOverwriteSkipAll, kEscape}) ||
                                 (skipExisting && AnyCallResult(record, kErrorAlreadyExists));
            const bool reported = Asked(record, QuestionKind::TransferError);
            if (!skipped && !reported && errorsAsked)
                Report(violations, "unaccounted",
                       NameOf(item) +
                           " was neither transferred, skipped on an answer, nor reported" +
                           (record.calls.empty() ? " (never sent)" : ""));
        }
        // Far deselects the items whose flag the plug-in cleared: only what was done.
        if (step.checkResult && step.items.size() > 1 && i < step.flagsAfter.size() &&
            (step.flagsAfter[i] & PPIF_SELECTED) == 0 && !done)
            Report(violations, "result",
                   NameOf(item) + " was deselected though it was not transferred");
        // Takes effect from the next item on: this item's own error was asked about, while later
        // ones may fail without a question.
        if (AnsweredWith(record, QuestionKind::TransferError, {kErrorSkipAll})) errorsAsked = false;
        if (AnsweredWith(record, QuestionKind::Overwrite, {kOverwriteSkipAll})) skipExisting = true;
        if (AnsweredWith(record, QuestionKind::Overwrite, {kOverwriteAll})) overwriteAll = true;
    }
    CheckNothingAfterStop(step.items, records, stop, {sourceChanges, targetChanges}, violations);

    if (!step.checkResult) return;
    // 1 needs at least one real item and each of them done. Two finished out of three give 0, and
    // so does a selection that holds just the parent entry.
    const int expected = itemCount > 0 && everyItemDone ? 1 : 0;
    if (step.result != expected)
        Report(violations, "result",
               std::string(step.toPc ? "GetFiles" : "PutFiles") + " returned " +
                   std::to_string(step.result) + " where " +
                   (expected ? "every item was transferred (1)"
                             : "not every item was transferred (0)"));
}

void CheckDelete(const DeleteStep& step, const Journal& journal, Trees device, Trees pc,
                 const PlaceOfCallPath& placeOf, Violations& violations) {
    const std::vector<std::string> deviceChanges = ChangedKeys(device);
    if (!ChangedKeys(pc).empty()) Report(violations, "delete-pc", "a delete changed the PC");

    // Only removals, each within a selected item that is itself gone.
    for (const std::string& key : deviceChanges) {
        // Stays null if the key lies in no selected item. The three checks below then go from the
        // worst outward: not selected, altered instead of removed, and removed from a folder that
        // itself remains.
        const StepItem* owner = nullptr;
        for (const StepItem& item : step.items)
            if (!item.parent && KeyWithin(key, item.sourceKey)) owner = &item;
        if (owner == nullptr) {
            Report(violations, "outside-selection",
                   "a delete changed what was not selected: " + key);
        } else if (Has(device.after, key)) {
            Report(violations, "delete-changed", "a delete changed instead of removing: " + key);
        } else if (Has(device.after, owner->sourceKey)) {
            Report(violations, "contents-removed",
                   "a folder's contents were removed while the folder stays: " + key);
        }
    }

    // The first confirmation decides, and a missing one counts like a no. Nothing may then be
    // removed; listings are not held against the step, as they change nothing.
    const JournalQuestion* confirmation = nullptr;
    for (const JournalQuestion& question : journal.questions)
        if (question.kind == QuestionKind::DeleteConfirmation && confirmation == nullptr)
            confirmation = &question;
    if (confirmation == nullptr || confirmation->answer != kYes) {
        for (const JournalCall& call : journal.calls)
            if (call.operation == "FileDelete" || call.operation == "DirRemove")
                Report(violations, "unconfirmed-delete",
                       "deleted without a yes: " + Describe(call));
        if (!deviceChanges.empty())
            Report(violations, "unconfirmed-delete", "the device changed without a yes");
        return;
    }

    // Listings are included because they belong to the folder about to be removed; one that fits
    // no selected folder is reported as foreign.
    auto isItemCall = [](const JournalCall& call) {
        return call.operation == "FileDelete" || call.operation == "DirRemove" ||
               call.operation == "ListDirectory";
    };
    auto callNames = [&](const JournalCall& call, const StepItem& item) {
        const bool listing = call.operation == "ListDirectory";
        CallPlace place = placeOf(call.firstLocation, call.first);
        if (place.side != kLocationDevice || place.outside) return false;
        // The listed key must lie strictly below the folder's: for the item `D/docs`, the key
        // `D/docs/x` fits and `D/docs` does not.
        if (listing)
            return item.directory && KeyWithin(place.key, item.sourceKey) &&
                   place.key != item.sourceKey;
        // The comparison of the two truth values ties DirRemove to folders and FileDelete to
        // files; a call of the wrong sort for the item matches nothing.
        return place.key == item.sourceKey && (call.operation == "DirRemove") == item.directory;
    };
    // A successful listing does not finish an item, since the removal comes after it. If it did,
    // that removal would be reported as foreign.
    std::vector<ItemRecord> records =
        Attribute(step.items, journal, isItemCall,
                  [](const JournalCall& call) { return call.operation != "ListDirectory"; },
                  callNames,
                  {QuestionKind::NonEmpty, QuestionKind::DeleteError}, violations);
    // Here Escape on the question about a non-empty folder does stop the operation, unlike Escape
    // on the overwrite question of a transfer.
    const size_t stop = StopIndex(records, QuestionKind::DeleteError, QuestionKind::NonEmpty,
                                  {kStopDeleting, kEscape}, false);

    // As in a transfer, both flags change at the end of a round, so a lasting answer covers the
    // items after the one it was given for.
    bool errorsAsked = true;
    bool removeAll = false;
    for (size_t i = 0; i < step.items.size(); ++i) {
        const StepItem& item = step.items[i];
        if (item.parent) continue;
        const ItemRecord& record = records[i];
        // Needs the entry to have existed before, so an item that was never there is not taken for
        // a removed one and must be accounted for.
        const bool removed =
            Has(device.before, item.sourceKey) && !Has(device.after, item.sourceKey);
        // A folder that held entries may go only on "remove" or "remove all" for itself, or on an
        // earlier "remove all". An empty folder or a file needs no such answer.
        if (removed && item.directory && HoldsEntries(device.before, item.sourceKey) &&
            !removeAll && !AnsweredWith(record, QuestionKind::NonEmpty, {kRemove, kRemoveAll}))
            Report(violations, "non-empty-unasked",
                   "the folder " + NameOf(item) +
                       " held entries and was removed without the question");
        if (i < stop && !removed) {
            const bool skipped = AnsweredWith(record, QuestionKind::NonEmpty, {kSkipFolder});
            const bool reported = Asked(record, QuestionKind::DeleteError);
            if (!skipped && !reported && errorsAsked)
                Report(violations, "unaccounted",
                       NameOf(item) + " was neither deleted, skipped on an answer, nor reported" +
                           (record.calls.empty() ? " (never sent)" : ""));
        }
        if (AnsweredWith(record, QuestionKind::DeleteError, {kErrorSkipAll})) errorsAsked = false;
        if (AnsweredWith(record, QuestionKind::NonEmpty, {kRemoveAll})) removeAll = true;
    }
    // Only the device's changes are passed on, as changes on the PC were already reported at the
    // start.
    CheckNothingAfterStop(step.items, records, stop, {deviceChanges}, violations);
}

void CheckMakeFolder(const MakeFolderStep& step, const Journal& journal, Trees device, Trees pc,
                     const PlaceOfCallPath& placeOf, Violations& violations) {
    if (!ChangedKeys(pc).empty()) Report(violations, "mkdir-pc", "making a folder changed the PC");
    std::string typed;
    bool answered = false;
    // An Escape leaves `answered` false, and then no folder is expected at all. If the name was
    // asked more than once, the last one given counts.
    for (const JournalQuestion& question : journal.questions)
        if (question.kind == QuestionKind::FolderName && question.answer != kEscape) {
            typed = question.typed;
            answered = true;
        }
    std::string wanted;
    if (answered) {
        std::string name = typed;
        // One closing backslash is not part of the name: `new\` asks for `new`. The check guards
        // `back` against an empty answer.
        if (!name.empty() && name.back() == '\\') name.pop_back();
        // The typed text is OEM. It goes through ANSI to its native form before becoming a key, so
        // `wanted` is the name left after any characters the conversion replaced.
        wanted = JoinKey(step.folderKey, KeyOf(sim::NativeFromAnsi(AnsiFromOem(name))));
        // Converting to ANSI and back shows whether a character was lost. If so, a folder that
        // newly appeared under the converted name is not the one typed; one that already stood
        // there is no concern of this step.
        if (step.roundTripMatters && OemFromAnsi(AnsiFromOem(name)) != name &&
            Has(device.after, wanted) && !Has(device.before, wanted))
            Report(violations, "mkdir-look-alike",
                   "the typed name " + Quoted(NativeFromOem(name).generic_u8string()) +
                       " made a folder under another name, " + Quoted(LeafOfKey(wanted)));
    }
    const std::vector<std::string> changes = ChangedKeys(device);
    // The one change allowed is the wanted key itself, present afterwards as a folder. A removal,
    // a file or any other key is reported, and without an answer so is each change.
    for (const std::string& key : changes) {
        if (!answered || key != wanted || !Has(device.after, key) ||
            !device.after.at(key).directory)
            Report(violations, "mkdir-other", "making a folder changed " + key);
    }
    // Requests are checked apart from the trees, so a wrong one is noticed even if it failed and
    // changed nothing. At the list of drives no request is right, whatever was typed.
    for (const JournalCall& call : journal.calls) {
        if (call.operation != "DirCreate") continue;
        CallPlace place = placeOf(call.firstLocation, call.first);
        if (!answered || step.atDriveList || place.key != wanted)
            Report(violations, "mkdir-other",
                   "the server was asked for " + Describe(call) + " where " + Quoted(wanted) +
                       " was typed");
    }
    // A folder that existed before was not made by this step, so a result of 1 is wrong for it.
    // Any result other than 1 is taken as "not made".
    const bool made = answered && !Has(device.before, wanted) && Has(device.after, wanted);
    if ((step.result == 1) != made)
        Report(violations, "mkdir-result",
               "MakeDirectory returned " + std::to_string(step.result) +
                   (made ? " though the folder was made" : " though no folder was made"));
}

// `what` opens the message and should name the step, as it is the only hint in the violation to
// what was running.
void CheckUnchanged(const char* what, Trees device, Trees pc, Violations& violations) {
    for (const std::string& key : ChangedKeys(device))
        Report(violations, "changed-by-nothing", std::string(what) + " changed the device: " + key);
    for (const std::string& key : ChangedKeys(pc))
        Report(violations, "changed-by-nothing", std::string(what) + " changed the PC: " + key);
}

void CheckLeftovers(const Tree& device, const Tree& pc, const Journal& journal,
                    Violations& violations) {
    // Looks through the whole trees and not just the changes, so a partial file left by an earlier
    // step is reported here as well.
    for (const Tree* tree : {&device, &pc})
        for (const auto& [key, entry] : *tree)
            if (IsPartialKey(key))
                Report(violations, "partial-left", "a partial file was left: " + key);
    // Only the two totals are compared: three saved and two put back is a violation, but the order
    // in which it happened is not looked at.
    if (journal.screensSaved != journal.screensRestored)
        Report(violations, "screen",
               std::to_string(journal.screensSaved) + " screens saved, " +
                   std::to_string(journal.screensRestored) + " put back");
}

// Turns a system text back into its code by an exact match, or gives -1. The table is built once,
// on the first call. If two codes shared a text, `emplace` would keep the one listed first, and a
// code missing from the list cannot be recognised.
int CodeOfSystemText(const std::string& text) {
    // The codes the sessions meet: the server's, the faults', and the plug-in's own refusals.
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> table;
        for (int code : {2, 3, 5, 32, 80, 87, 112, 123, 145, 183, 206, 995, 1167})
            table.emplace(SystemErrorText(code).Text, code);
        return table;
    }();
    auto found = codes.find(text);
    return found == codes.end() ? -1 : found->second;
}

}  // namespace randomized

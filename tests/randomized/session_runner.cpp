/*
 * Plays one seed from start to end: it builds the two trees, registers a server class over the
 * simulated device, starts the plug-in and then runs steps until one breaks a rule. The session
 * keeps a model beside the plug-in, namely the last snapshots of both trees and the folder the
 * panel should stand in, and checks every listing against it. During a step the plug-in calls back
 * into the session for answers and stops, and the journal records what passed. The journal, the
 * violations and the fault plan belong to one step, so Play resets them before each. The choices
 * come from one random sequence, so an added or dropped draw changes what a seed plays after it.
 */
#include "tests/randomized/session_runner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>
#include <tuple>

#include "platform/pc_path.h"
#include "sim/native_text.h"
#include "sim/simulated_device.h"
#include "tests/randomized/seed_trees.h"
#include "tests/randomized/session.h"

namespace randomized {

// "C/Docs/x" gives "C/Docs". A key without a slash gives the empty key, which stands for the drive
// list on the device and for the root of the tree on the PC.
std::string ParentKey(const std::string& key) {
    size_t slash = key.rfind('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// Keys are UTF-8, so a byte of 0x80 or more belongs to a letter outside ASCII. The cast matters
// where char is signed: such bytes would compare as negative.
bool IsAsciiKey(const std::string& key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Each part of the path is tested, since one reserved name anywhere in it makes the whole folder
// unreachable for Windows.
bool IsWindowsFolderKey(const std::string& key) {
    for (const fs::path& name : fs::u8path(key))
        if (IsReservedPcName(AnsiOf(name))) return false;
    return true;
}

// The class object the plug-in's CoCreateInstance finds: a forwarding server over each server
// the simulator makes.
// ---- Start and stop ---------------------------------------------------------------------------

Session::~Session() {
    // Undoes Start from its end backwards. Each part is guarded by its own flag or pointer, so a
    // Start that gave up half way is undone only as far as it came. The panel is closed before
    // ExitFAR, and the host is withdrawn only after both, since the plug-in may still call it.
    if (panel_ != INVALID_HANDLE_VALUE) ClosePlugin(panel_);
    if (pluginStarted_) ExitFAR();
    if (registered_) CoRevokeClassObject(cookie_);
    if (simulator_ != nullptr) simulator_->Release();
    if (comStarted_) CoUninitialize();
    SetCurrentHost(nullptr);
    std::error_code error;
    // Windows removes no folder that is a process's current directory.
    fs::current_path(base_.parent_path(), error);
    // Transfer points this current directory into the PC tree, so it has to leave too before the
    // folder is removed.
    SetCurrentDirectoryA(PcPathFromNative(sim::HostTextFromPath(base_.parent_path())).c_str());
    fs::remove_all(base_, error);
}

// The order counts. The trees must exist before the simulator opens the device's folder, and the
// class object and the host must be in place before SetStartupInfo, where the plug-in first looks
// for its device. On failure it returns at once and leaves the undoing to the destructor.
bool Session::Start(std::string& error) {
    std::error_code ignored;
    fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(ignored), ignored);
    // A folder of this run's own: a name another run left behind is passed over.
    for (int attempt = 0;; ++attempt) {
        base_ = temporary / ("trellon-random-" + std::to_string(seed_) + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
        // False means either that the name is taken or that the folder could not be made, so a
        // temporary folder that cannot be written ends here too, after attempts 0 to 100.
        if (fs::create_directory(base_, ignored)) break;
        if (attempt == 100) {
            error = "no folder of its own under " + temporary.generic_u8string();
            return false;
        }
    }
    deviceRoot_ = base_ / "device";
    pcRoot_ = base_ / "pc";
    MakeSeedTrees(deviceRoot_, pcRoot_, options_, pools_, seed_, random_);

    // FAILED lets S_FALSE through: COM was then already initialized on this thread, and the call
    // still has to be paired with CoUninitialize.
    if (FAILED(CoInitialize(nullptr))) {
        error = "CoInitialize failed";
        return false;
    }
    comStarted_ = true;
    std::string message;
    simulator_ = CreateSimulatedDeviceFactory(sim::HostTextFromPath(deviceRoot_), &message);
    if (simulator_ == nullptr) {
        error = "the simulated device did not start: " + message;
        return false;
    }
    // Filled in before the registration, because from then on the plug-in can ask the class for a
    // server. The callback holds `this`, so the session must stay where it is while the class is
    // registered.
    serverClass_.simulator = simulator_;
    serverClass_.journal = &journal_;
    serverClass_.deliverStop = [this](StopKind kind) { DeliverStop(kind); };
    if (CoRegisterClassObject(CLSID_DeviceServer, &serverClass_, CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &cookie_) != S_OK) {
        error = "the server's class could not be registered";
        return false;
    }
    registered_ = true;

    host_.journal = &journal_;
    host_.answerQuestion = [this](JournalQuestion& question) { return AnswerQuestion(question); };
    host_.answerInput = [this](JournalQuestion& question, const std::string& offered) {
        return AnswerInput(question, offered);
    };
    SetCurrentHost(&host_);
    console_ = GetStdHandle(STD_INPUT_HANDLE);
    DWORD queued = 0;
    // Fails when standard input is no console. Esc cannot be delivered then, and PlanFaults plans
    // none.
    consoleReady_ = GetNumberOfConsoleInputEvents(console_, &queued) != 0;
    if (consoleReady_) FlushConsoleInputBuffer(console_);

    FarStandardFunctions functions;
    PluginStartupInfo info = host_.StartupInfo(&functions);
    SetStartupInfo(&info);
    pluginStarted_ = true;
    // A question this early can only be trouble, so its last line becomes the reason. The `made`
    // pointer shows whether the plug-in created a server at all; the code below and every step use
    // it unchecked.
    if (!journal_.questions.empty() || serverClass_.made == nullptr) {
        error = "SetStartupInfo did not reach the device" +
                (journal_.questions.empty() ? std::string()
                                            : ": " + journal_.questions[0].lines.back());
        return false;
    }
    panel_ = OpenPlugin(OPEN_DISKMENU, 0);
    if (panel_ == INVALID_HANDLE_VALUE || panel_ == nullptr) {
        // Both failure values become the one the destructor tests, so a null panel is not passed
        // to ClosePlugin.
        panel_ = INVALID_HANDLE_VALUE;
        error = "OpenPlugin opened no panel";
        return false;
    }
    // The model comes first, as CheckListing compares the panel with it. The journal is emptied
    // and an empty plan set so that neither startup calls nor a fault touch the first listing,
    // which has to be right before a step is played.
    Snapshot();
    journal_.Clear();
    serverClass_.made->StartStep(FaultPlan());
    RefreshListing();
    if (!violations_.empty()) {
        error = "the first listing: " + violations_[0].text;
        return false;
    }
    return true;
}

void Session::Snapshot() {
    // The qualified name is needed: inside the class a plain Snapshot finds this member, not the
    // function that reads a tree. Steps copy the old trees before they call the plug-in, because
    // this overwrites them.
    deviceTree_ = randomized::Snapshot(deviceRoot_, {kSettingsFile});
    pcTree_ = randomized::Snapshot(pcRoot_);
}

// ---- Far's side -------------------------------------------------------------------------------

void Session::DeliverStop(StopKind kind) {
    // Esc goes through the console's input queue as a press and a release, to be found when the
    // plug-in next reads it. Without a console the call does nothing.
    if (kind == StopKind::Escape) {
        if (!consoleReady_) return;
        INPUT_RECORD records[2] = {};
        for (int i = 0; i < 2; ++i) {
            records[i].EventType = KEY_EVENT;
            records[i].Event.KeyEvent.bKeyDown = i == 0;
            records[i].Event.KeyEvent.wRepeatCount = 1;
            records[i].Event.KeyEvent.wVirtualKeyCode = VK_ESCAPE;
            records[i].Event.KeyEvent.uChar.AsciiChar = 27;
        }
        DWORD written = 0;
        WriteConsoleInputA(console_, records, 2, &written);
        return;
    }
    // Far's console control handler runs on a thread of its own; the parameter is the control
    // type (1, Ctrl+Break).
    HANDLE panel = panel_;
    // The join makes the delivery complete before the caller goes on, so the moment of the break
    // is the same in every replay. It also means that ProcessEvent must not wait for the calling
    // thread, which stands still here.
    std::thread handler([panel] { ProcessEvent(panel, FE_BREAK, reinterpret_cast<void*>(1)); });
    handler.join();
}

// Far closes a question on the press of Esc and leaves the release in the queue.
void Session::QueueEscapeRelease() {
    if (!consoleReady_) return;
    INPUT_RECORD release = {};
    release.EventType = KEY_EVENT;
    // Only the release: the press was used up by the question itself, unlike in DeliverStop, which
    // queues both.
    release.Event.KeyEvent.bKeyDown = FALSE;
    release.Event.KeyEvent.wRepeatCount = 1;
    release.Event.KeyEvent.wVirtualKeyCode = VK_ESCAPE;
    release.Event.KeyEvent.uChar.AsciiChar = 27;
    DWORD written = 0;
    WriteConsoleInputA(console_, &release, 1, &written);
}

// Weighted returns a position, so each list of weights must match its answers one for one. For an
// overwrite question the weights add up to 100, and position 5 gives Esc 16 times in that hundred.
// Kinds without a case of their own, such as an error box, are answered with Esc.
int Session::AnswerQuestion(JournalQuestion& question) {
    int answer = kEscape;
    switch (question.kind) {
        case QuestionKind::Overwrite: {
            const int answers[] = {0, 1, 2, 3, 4, kEscape};
            answer = answers[random_.Weighted({30, 12, 22, 10, 10, 16})];
            break;
        }
        case QuestionKind::TransferError:
        case QuestionKind::DeleteError: {
            const int answers[] = {0, 1, 2, kEscape};
            answer = answers[random_.Weighted({50, 18, 16, 16})];
            break;
        }
        case QuestionKind::NonEmpty: {
            const int answers[] = {0, 1, 2, 3, kEscape};
            answer = answers[random_.Weighted({40, 20, 20, 10, 10})];
            break;
        }
        case QuestionKind::DeleteConfirmation: {
            const int answers[] = {0, 1, kEscape};
            answer = answers[random_.Weighted({86, 7, 7})];
            break;
        }
        default:
            break;
    }
    // A Ctrl+Break while a question is shown is heard when the operation next looks.
    const bool breakable =
        question.kind != QuestionKind::DeleteConfirmation && question.kind != QuestionKind::Unknown;
    // The percentage is drawn only when both classes take part, so leaving one out also shifts the
    // choices that follow.
    if (breakable && options_.Has("break") && options_.Has("question-break") &&
        random_.Percent(6)) {
        DeliverStop(StopKind::Break);
        question.breakDelivered = true;
    }
    if (answer == kEscape) QueueEscapeRelease();
    return answer;
}

// The answer was settled beforehand: Transfer and MakeFolder fill nextInput_ before they call the
// plug-in, and the text offered is ignored. The typed text is recorded even for Esc, which is
// reported by returning false. Any other kind of question is refused.
bool Session::AnswerInput(JournalQuestion& question, const std::string&) {
    if (question.kind != QuestionKind::Destination && question.kind != QuestionKind::FolderName)
        return false;
    question.typed = nextInput_.text;
    if (nextInput_.cancel) QueueEscapeRelease();
    return !nextInput_.cancel;
}

std::string Session::PcText(const std::string& key) const {
    return PcPathFromNative(sim::HostTextFromPath(PathOfKey(pcRoot_, key)));
}

// "C:\Docs\x" of the key "C/Docs/x", in ANSI.
std::string Session::DeviceText(const std::string& key) const {
    // A drive alone comes out as "C:" with no backslash, which callers add where they need a root.
    // The empty key has no device path, so callers deal with the drive list themselves.
    std::string text;
    size_t start = 0;
    bool first = true;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        std::string name =
            key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text += first ? name + ":" : "\\" + AnsiOf(fs::u8path(name));
        first = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

// The way back from a path in a server call to a key of the model. On the device "c:\Docs\x"
// becomes "C/Docs/x", with the drive letter in upper case as the keys have it. A PC path is made
// relative to the PC tree. Whatever cannot be placed is marked `outside`.
CallPlace Session::PlaceOf(uint16_t location, const std::string& path) const {
    CallPlace place;
    place.side = location;
    std::string text = path;
    while (text.size() > 3 && text.back() == '\\') text.pop_back();
    if (location == kLocationDevice) {
        if (text.size() < 2 || text[1] != ':') {
            place.outside = true;
            return place;
        }
        place.key =
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
        // Skips the drive, colon and backslash. For a bare "C:" the loop does not run and the key
        // stays "C".
        size_t start = 3;
        while (start < text.size()) {
            size_t end = text.find('\\', start);
            std::string name =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            place.key += "/" + KeyOf(sim::NativeFromAnsi(name));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return place;
    }
    fs::path native = sim::NativeFromPcPath(text);
    // Compares the text of the paths without touching the disk, so it also works for a target not
    // made yet or a source already gone.
    fs::path relative = native.lexically_normal().lexically_relative(pcRoot_.lexically_normal());
    std::string key = KeyOf(relative);
    if (native.empty() || relative.empty() || *relative.begin() == "..") {
        place.outside = true;
        // A path outside the tree keeps its full spelling, so that a report can still name it.
        place.key = KeyOf(native);
        return place;
    }
    place.key = key == "." ? std::string() : key;
    return place;
}

// ---- Listing ----------------------------------------------------------------------------------

void Session::RefreshListing() {
    std::string trouble;
    if (!TakeListing(panel_, listing_, trouble))
        violations_.push_back({"listing-block", "the listing: " + trouble});
    // Far asks for the panel's description after every listing; its folder is the model's.
    OpenPluginInfo info;
    // Fields the plug-in does not fill then read as zero, which the null test on CurDir relies on.
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(panel_, &info);
    // Empty at the drive list; "C" is expected as "C:\" with the backslash, but "C/Docs" as
    // "C:\Docs" without one.
    std::string expected;
    if (!AtDriveList())
        expected = OemFromAnsi(DeviceText(deviceFolder_)) +
                   (deviceFolder_.find('/') == std::string::npos ? "\\" : "");
    const std::string shown = info.CurDir != nullptr ? info.CurDir : "";
    if (shown != expected)
        violations_.push_back(
            {"cur-dir", "the panel says it stands in \"" + shown + "\", not \"" + expected + "\""});
    for (const JournalCall& call : journal_.calls)
        if (call.injected || call.countLied) return;  // the listing shows the fault, not the folder
    CheckListing();
}

// Compares name, kind and size as sorted lists, so order is ignored but repetition counts: two
// entries whose OEM names coincide must be listed twice. Sizes are compared by their low 32 bits,
// so a file of 4294967301 bytes is expected as 5.
void Session::CheckListing() {
    using Shown = std::tuple<std::string, bool, uint32_t>;
    std::vector<Shown> expected, listed;
    if (AtDriveList()) {
        for (const auto& [key, entry] : deviceTree_)
            if (key.find('/') == std::string::npos && entry.directory)
                expected.emplace_back(key + ":", true, 0);
    } else {
        for (const auto& [key, entry] : EntriesBelow(deviceTree_, deviceFolder_)) {
            // EntriesBelow reaches into subfolders as well, so only direct children are kept. A
            // partial file is not expected, and one that is listed counts as extra.
            if (ParentKey(key) != deviceFolder_ || IsPartialKey(key)) continue;
            expected.emplace_back(ListedOemName(fs::u8path(LeafOfKey(key))), entry.directory,
                                  entry.directory ? 0 : static_cast<uint32_t>(entry.size));
        }
    }
    for (const ListedItem& item : listing_) {
        bool directory = (item.item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        listed.emplace_back(item.item.FindData.cFileName, directory,
                            directory ? 0 : item.item.FindData.nFileSizeLow);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    if (expected == listed) return;
    std::vector<Shown> missing, extra;
    std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    std::set_difference(listed.begin(), listed.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::string text = "the listing of \"" + deviceFolder_ + "\" differs from the folder:";
    // Only names are printed, so an entry with the wrong size or kind appears under both "missing"
    // and "extra".
    for (const Shown& shown : missing) text += " missing \"" + std::get<0>(shown) + "\"";
    for (const Shown& shown : extra) text += " extra \"" + std::get<0>(shown) + "\"";
    violations_.push_back({"listing", text});
}

// Finds the tree entry behind each listed row, since an OEM name alone may fit several. Kind and
// size narrow the matches, and a row is offered only if exactly one remains. The results point
// into listing_, so they hold only until the next RefreshListing.
std::vector<Selectable> Session::SelectableItems() const {
    std::vector<Selectable> selectable;
    for (const ListedItem& listed : listing_) {
        const FarFindData& data = listed.item.FindData;
        const bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (AtDriveList()) {
            selectable.push_back({&listed, fs::path(data.cFileName), true});
            continue;
        }
        std::vector<fs::path> matches;
        for (const auto& [key, entry] : EntriesBelow(deviceTree_, deviceFolder_)) {
            if (ParentKey(key) != deviceFolder_ || entry.directory != directory) continue;
            fs::path native = fs::u8path(LeafOfKey(key));
            if (ListedOemName(native) != data.cFileName) continue;
            if (!directory && static_cast<uint32_t>(entry.size) != data.nFileSizeLow) continue;
            matches.push_back(native);
        }
        // Two entries the listing shows alike cannot be told apart by anyone: left alone.
        if (matches.size() == 1) selectable.push_back({&listed, matches[0], directory});
    }
    return selectable;
}

// Draws one to four items, fewer in a small folder, and now and then all of them. Each drawn item
// leaves the pool, so none comes twice. Sorting by address restores the panel's order because the
// pointers all lead into the one listing_ vector.
std::vector<Selectable> Session::PickItems(const std::vector<Selectable>& from) {
    std::vector<Selectable> pool = from;
    std::vector<Selectable> picked;
    int count = 1 + random_.Below(std::min<int>(4, static_cast<int>(pool.size())));
    if (random_.Percent(8)) count = static_cast<int>(pool.size());  // the whole folder
    while (count-- > 0 && !pool.empty()) {
        size_t at = static_cast<size_t>(random_.Below(static_cast<int>(pool.size())));
        picked.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // In the panel's order, as Far hands a selection over.
    std::sort(picked.begin(), picked.end(),
              [](const Selectable& a, const Selectable& b) { return a.listed < b.listed; });
    return picked;
}

// One word per call, then one per question, such as " FileCopy=5! overwrite=-1+break", where "!"
// marks an injected result. Listings and drive queries are left out to keep the line short. The
// two groups are not merged by sequence.
std::string Session::JournalSummary() const {
    std::string text;
    for (const JournalCall& call : journal_.calls) {
        if (call.operation == "ListDirectory" || call.operation == "GetDrive" ||
            call.operation == "GetDriveLetters")
            continue;
        text +=
            " " + call.operation + "=" + std::to_string(call.result) + (call.injected ? "!" : "");
    }
    for (const JournalQuestion& question : journal_.questions) {
        // Indexed by QuestionKind, so the words must keep the order of that enum and grow with it.
        const char* kinds[] = {"overwrite", "error", "non-empty", "delete-error", "confirm", "box",
                               "where",     "name",  "?"};
        text += std::string(" ") + kinds[static_cast<int>(question.kind)] + "=" +
                std::to_string(question.answer) + (question.breakDelivered ? "+break" : "");
    }
    return text;
}

std::string Session::PlayStep() {
    const bool idleBreaks = options_.Has("break") && options_.Has("idle-break");
    if (AtDriveList()) {
        // Mostly into a drive, now and then an operation there, which must do nothing.
        switch (random_.Weighted({80, 5, 5, 5, 5})) {
            case 1:
                return Transfer(true, random_.Percent(50));
            case 2:
                return Transfer(false, random_.Percent(50));
            case 3:
                return Delete();
            case 4:
                return MakeFolder();
            default:
                return ChangingNothing([this] { return Navigate(); });
        }
    }
    // The weights are shares, not percentages. A class left out gets weight 0 rather than being
    // removed, so the case numbers below stay valid.
    switch (random_.Weighted({16, 5, 16, 9, 12, 7, 10, 6, idleBreaks ? 3 : 0, 3})) {
        case 0:
            return ChangingNothing([this] { return Navigate(); });
        case 1:
            return ChangingNothing([this] { return ChoosePcFolder(); });
        case 2:
            return Transfer(true, false);
        case 3:
            return Transfer(true, true);
        case 4:
            return Transfer(false, false);
        case 5:
            return Transfer(false, true);
        case 6:
            return Delete();
        case 7:
            return MakeFolder();
        case 8:
            return ChangingNothing([this] { return IdleBreak(); });
        default:
            // Has nothing to do itself: Play reads the panel again after every step.
            return ChangingNothing([] { return std::string("Ctrl+R"); });
    }
}

void Session::Play(int steps, SeedOutcome& outcome) {
    for (int step = 1; step <= steps; ++step) {
        journal_.Clear();
        violations_.clear();
        // Covers the steps that make no plan of their own; Transfer, Delete and MakeFolder replace
        // it just before they call the plug-in.
        serverClass_.made->StartStep(PlanFaults(false, false));
        std::string line = PlayStep();
        // Taken, like the check of leftovers, before the journal is emptied. RefreshListing then
        // sees only its own calls when it looks for an injected fault.
        std::string summary = JournalSummary();
        CheckLeftovers(deviceTree_, pcTree_, journal_, violations_);
        // Far reads the panel again after every operation; its listing is checked on its own.
        journal_.Clear();
        RefreshListing();
        // Esc keys that nobody read must not stop the next step.
        if (consoleReady_) FlushConsoleInputBuffer(console_);
        outcome.log.push_back(std::to_string(step) + ". " + line +
                              (summary.empty() ? "" : " |" + summary));
        if (options_.verbose) std::printf("  %s\n", outcome.log.back().c_str());
        // The first failed step ends the seed: the outcome holds the violations of one step, and
        // later steps would start from a state already in doubt.
        if (!violations_.empty()) {
            outcome.passed = false;
            outcome.failedStep = step;
            outcome.violations = violations_;
            return;
        }
    }
}

// The session's destructor runs on both returns, so the plug-in is stopped and the folders are
// removed before the next seed starts.
SeedOutcome RunSeed(const SessionOptions& options, const NamePools& pools, uint64_t seed) {
    SeedOutcome outcome;
    Session session(options, pools, seed);
    if (!session.Start(outcome.startError)) {
        outcome.passed = false;
        return outcome;
    }
    session.Play(options.steps, outcome);
    return outcome;
}

}  // namespace randomized

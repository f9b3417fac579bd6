#include "tests/randomized/session_runner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <tuple>

#include "device/device_server.h"
#include "far/plugin_interface.h"
#include "platform/pc_path.h"
#include "sim/native_text.h"
#include "sim/simulated_device.h"
#include "tests/randomized/far_items.h"
#include "tests/randomized/fault_server.h"
#include "tests/randomized/session_host.h"

namespace randomized {

namespace {

constexpr char kSettingsFile[] = "device.toml";
constexpr size_t kLongChainFolder = 100;  // two of them make a 204-character device path
constexpr int kLongSerialBase = 900;
// Far's panels stand only in folders Windows can make current (MAX_PATH less 2): the PC panel
// keeps to them, the device's long paths copied to the PC notwithstanding.
constexpr size_t kLongestCurrentDirectory = 258;

// Codes a failing server call answers with: denied, in use, disk full, not found, path not
// found, not connected, stopped, exists, file exists.
const HRESULT kFaultCodes[] = {5, 32, 112, 2, 3, 1167, 995, 183, 80};

// ---- The generator ------------------------------------------------------------------------------

// splitmix64: the same sequence on every platform and compiler, so that a seed replays anywhere.
struct Random {
    uint64_t state;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
    bool Percent(int percent) { return Below(100) < percent; }
    // One of the choices, by weight.
    int Weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int weight : weights) total += weight;
        int roll = Below(total);
        int index = 0;
        for (int weight : weights) {
            if (roll < weight) return index;
            roll -= weight;
            ++index;
        }
        return index - 1;
    }
    template <class T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(Below(static_cast<int>(choices.size())))];
    }
};

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

std::string ParentKey(const std::string& key) {
    size_t slash = key.rfind('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

bool IsAsciiKey(const std::string& key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A folder Far could stand in on Windows: none of its names is one Windows has no folder for
// (a folder copied from the device may bring such names onto the workbench's PC).
bool IsWindowsFolderKey(const std::string& key) {
    for (const fs::path& name : fs::u8path(key))
        if (IsReservedPcName(AnsiOf(name))) return false;
    return true;
}

// The class object the plug-in's CoCreateInstance finds: a forwarding server over each server
// the simulator makes.
class ServerClass final : public IClassFactory {
public:
    IClassFactory* simulator = nullptr;
    Journal* journal = nullptr;
    std::function<void(StopKind)> deliverStop;
    FaultServer* made = nullptr;

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (std::memcmp(&iid, &IID_IClassFactory, sizeof iid) != 0 &&
            std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return 2; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        void* inner = nullptr;
        HRESULT created = simulator->CreateInstance(nullptr, IID_DeviceServer, &inner);
        if (created != S_OK) return created;
        FaultServer* server =
            new FaultServer(static_cast<DeviceServer*>(inner), *journal, deliverStop);
        HRESULT result = server->QueryInterface(iid, object);
        server->Release();
        if (result == S_OK) made = server;
        return result;
    }
    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }
};

// A listed item the session can tell apart from its neighbours, with the file it stands for.
struct Selectable {
    const ListedItem* listed;
    fs::path native;
    bool directory;
};

// What a question-answering step decided before the plug-in asks.
struct InputChoice {
    bool cancel = false;
    std::string text;
};

class Session {
public:
    Session(const SessionOptions& options, const NamePools& pools, uint64_t seed)
        : options_(options), pools_(pools), seed_(seed), random_{seed} {}
    ~Session();

    bool Start(std::string& error);
    void Play(int steps, SeedOutcome& outcome);

private:
    // ---- making the trees
    void MakeTrees();
    void FillFolder(const fs::path& folder, int depth, bool device);
    void AddLongPaths(const fs::path& drive);
    bool TakeName(const fs::path& folder, const fs::path& name);
    void WriteNewFile(const fs::path& path, size_t size);
    size_t RandomSize();

    // ---- steps
    std::string PlayStep();
    std::string Navigate();
    std::string ChoosePcFolder();
    std::string Transfer(bool toPc, bool move);
    std::string Delete();
    std::string MakeFolder();
    std::string IdleBreak();
    // A step that may change neither tree, checked so.
    std::string ChangingNothing(const std::function<std::string()>& step);
    void RefreshListing();
    void CheckListing();
    FaultPlan PlanFaults(bool transfer, bool deleting);
    std::vector<Selectable> SelectableItems() const;
    std::vector<Selectable> PickItems(const std::vector<Selectable>& from);

    // ---- Far's side
    int AnswerQuestion(JournalQuestion& question);
    bool AnswerInput(JournalQuestion& question, const std::string& offered);
    void DeliverStop(StopKind kind);
    void QueueEscapeRelease();
    CallPlace PlaceOf(uint16_t location, const std::string& path) const;
    std::string PcText(const std::string& key) const;
    std::string DeviceText(const std::string& key) const;
    bool AtDriveList() const { return deviceFolder_.empty(); }
    void Snapshot();
    std::string JournalSummary() const;

    const SessionOptions& options_;
    const NamePools& pools_;
    const uint64_t seed_;
    Random random_;
    uint64_t fileSerial_ = 0;

    fs::path base_, deviceRoot_, pcRoot_;
    Journal journal_;
    SessionHost host_;
    ServerClass serverClass_;
    IClassFactory* simulator_ = nullptr;
    DWORD cookie_ = 0;
    bool comStarted_ = false;
    bool registered_ = false;
    bool pluginStarted_ = false;
    HANDLE panel_ = INVALID_HANDLE_VALUE;
    HANDLE console_ = nullptr;
    bool consoleReady_ = false;

    std::string deviceFolder_;  // key of the panel's folder; empty at the drive list
    std::string pcFolder_;      // key of the PC panel's folder
    std::vector<ListedItem> listing_;
    Tree deviceTree_, pcTree_;
    InputChoice nextInput_;
    Violations violations_;
};

// ---- Making the trees -------------------------------------------------------------------------

size_t Session::RandomSize() {
    switch (random_.Weighted({8, 55, 20, 9, 8})) {
        case 0:
            return 0;
        case 1:
            return 1 + static_cast<size_t>(random_.Below(800));
        case 2:
            return 800 + static_cast<size_t>(random_.Below(5200));
        case 3:
            return 65535 + static_cast<size_t>(random_.Below(3));  // around one chunk
        default:
            return 70000 + static_cast<size_t>(random_.Below(90000));  // several chunks
    }
}

void Session::WriteNewFile(const fs::path& path, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out << FileBytes(seed_, ++fileSerial_, size);
}

// False when the folder already holds the name (in any case of its letters, as the PC and the
// device find names).
bool Session::TakeName(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (Lowered(entry.path().filename().generic_u8string()) == Lowered(name.generic_u8string()))
            return false;
    return true;
}

void Session::FillFolder(const fs::path& folder, int depth, bool device) {
    const std::vector<fs::path>& files = device ? pools_.files : pools_.pcFiles;
    const int fileCount = (depth == 0 ? 4 : 1) + random_.Below(depth == 0 ? 5 : 4);
    for (int i = 0; i < fileCount; ++i) {
        fs::path name = random_.Pick(files);
        if (TakeName(folder, name)) WriteNewFile(folder / name, RandomSize());
    }
    if (depth >= 2) return;
    const int folderCount = depth == 0 ? 2 + random_.Below(3) : random_.Below(3);
    for (int i = 0; i < folderCount; ++i) {
        fs::path name = random_.Pick(device ? pools_.folders : pools_.pcFolders);
        if (!TakeName(folder, name)) continue;
        fs::create_directory(folder / name);
        if (!random_.Percent(15)) FillFolder(folder / name, depth + 1, device);
    }
    if (device && !pools_.deviceLookAlikes.empty() && (depth == 0 || random_.Percent(30))) {
        // Both names of a pair side by side, of different sizes so that the listing tells them
        // apart.
        const auto& pair = random_.Pick(pools_.deviceLookAlikes);
        if (TakeName(folder, pair.first) && TakeName(folder, pair.second)) {
            size_t size = 1 + static_cast<size_t>(random_.Below(3000));
            WriteNewFile(folder / pair.first, size);
            WriteNewFile(folder / pair.second, size + 1 + static_cast<size_t>(random_.Below(500)));
        }
    }
}

// A chain of two long folders reaching a 204-character device path, holding names that end
// around the 259-character limit of a path: files, a folder the panel can still enter, and a
// folder whose own path fits while its listing pattern does not.
void Session::AddLongPaths(const fs::path& drive) {
    int serial = kLongSerialBase;
    fs::path chain = drive / LongName(kLongChainFolder, serial++, true);
    chain /= LongName(kLongChainFolder, serial++, true);
    fs::create_directories(chain);
    const size_t chainLength = 3 + kLongChainFolder + 1 + kLongChainFolder;  // "C:\" ...
    for (size_t pathLength : {250, 256, 258, 259, 260, 262}) {
        if (random_.Percent(40)) continue;
        WriteNewFile(chain / LongName(pathLength - chainLength - 1, serial++, false), RandomSize());
    }
    for (size_t pathLength : {255, 258}) {
        fs::path folder = chain / LongName(pathLength - chainLength - 1, serial++, true);
        fs::create_directory(folder);
        WriteNewFile(folder / "inner.txt", 1 + static_cast<size_t>(random_.Below(500)));
    }
    for (size_t length : {200, 230})
        if (random_.Percent(60)) WriteNewFile(drive / LongName(length, serial++, false), RandomSize());
}

void Session::MakeTrees() {
    fs::create_directories(deviceRoot_ / "C");
    fs::create_directories(deviceRoot_ / "D");
    fs::create_directories(pcRoot_);
    FillFolder(deviceRoot_ / "C", 0, true);
    FillFolder(deviceRoot_ / "D", 1, true);
    FillFolder(pcRoot_, 0, false);
    if (options_.Has("long") && PlatformHoldsLongPaths()) {
        AddLongPaths(deviceRoot_ / "C");
        WriteNewFile(pcRoot_ / LongName(200 + static_cast<size_t>(random_.Below(30)), kLongSerialBase, false),
                     RandomSize());
    }
    for (const auto& pair : pools_.pcLookAlikes) {
        if (!random_.Percent(70)) continue;
        if (TakeName(pcRoot_, pair.first)) WriteNewFile(pcRoot_ / pair.first, 1 + static_cast<size_t>(random_.Below(900)));
        if (!pair.second.empty() && TakeName(pcRoot_, pair.second))
            WriteNewFile(pcRoot_ / pair.second, 1000 + static_cast<size_t>(random_.Below(900)));
    }
    if (options_.Has("faults") && random_.Percent(12)) {
        // A device that fails part-way through writing every transfer past a size.
        std::ofstream settings(deviceRoot_ / kSettingsFile);
        settings << "[faults]\nwrite_fail = { after_bytes = " << 1000 + random_.Below(150000)
                 << ", code = " << (random_.Percent(50) ? 112 : 5) << " }\n";
    }
}

// ---- Start and stop ---------------------------------------------------------------------------

Session::~Session() {
    if (panel_ != INVALID_HANDLE_VALUE) ClosePlugin(panel_);
    if (pluginStarted_) ExitFAR();
    if (registered_) CoRevokeClassObject(cookie_);
    if (simulator_ != nullptr) simulator_->Release();
    if (comStarted_) CoUninitialize();
    SetCurrentHost(nullptr);
    std::error_code error;
    // Windows removes no folder that is a process's current directory.
    fs::current_path(base_.parent_path(), error);
    SetCurrentDirectoryA(PcPathFromNative(sim::HostTextFromPath(base_.parent_path())).c_str());
    fs::remove_all(base_, error);
}

bool Session::Start(std::string& error) {
    std::error_code ignored;
    fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(ignored), ignored);
    // A folder of this run's own: a name another run left behind is passed over.
    for (int attempt = 0;; ++attempt) {
        base_ = temporary / ("trellon-random-" + std::to_string(seed_) + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
        if (fs::create_directory(base_, ignored)) break;
        if (attempt == 100) {
            error = "no folder of its own under " + temporary.generic_u8string();
            return false;
        }
    }
    deviceRoot_ = base_ / "device";
    pcRoot_ = base_ / "pc";
    MakeTrees();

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
    consoleReady_ = GetNumberOfConsoleInputEvents(console_, &queued) != 0;
    if (consoleReady_) FlushConsoleInputBuffer(console_);

    FarStandardFunctions functions;
    PluginStartupInfo info = host_.StartupInfo(&functions);
    SetStartupInfo(&info);
    pluginStarted_ = true;
    if (!journal_.questions.empty() || serverClass_.made == nullptr) {
        error = "SetStartupInfo did not reach the device" +
                (journal_.questions.empty() ? std::string() : ": " + journal_.questions[0].lines.back());
        return false;
    }
    panel_ = OpenPlugin(OPEN_DISKMENU, 0);
    if (panel_ == INVALID_HANDLE_VALUE || panel_ == nullptr) {
        panel_ = INVALID_HANDLE_VALUE;
        error = "OpenPlugin opened no panel";
        return false;
    }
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
    deviceTree_ = randomized::Snapshot(deviceRoot_, {kSettingsFile});
    pcTree_ = randomized::Snapshot(pcRoot_);
}

// ---- Far's side -------------------------------------------------------------------------------

void Session::DeliverStop(StopKind kind) {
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
    std::thread handler([panel] { ProcessEvent(panel, FE_BREAK, reinterpret_cast<void*>(1)); });
    handler.join();
}

// Far closes a question on the press of Esc and leaves the release in the queue.
void Session::QueueEscapeRelease() {
    if (!consoleReady_) return;
    INPUT_RECORD release = {};
    release.EventType = KEY_EVENT;
    release.Event.KeyEvent.bKeyDown = FALSE;
    release.Event.KeyEvent.wRepeatCount = 1;
    release.Event.KeyEvent.wVirtualKeyCode = VK_ESCAPE;
    release.Event.KeyEvent.uChar.AsciiChar = 27;
    DWORD written = 0;
    WriteConsoleInputA(console_, &release, 1, &written);
}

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
    const bool breakable = question.kind != QuestionKind::DeleteConfirmation &&
                           question.kind != QuestionKind::Unknown;
    if (breakable && options_.Has("break") && options_.Has("question-break") && random_.Percent(6)) {
        DeliverStop(StopKind::Break);
        question.breakDelivered = true;
    }
    if (answer == kEscape) QueueEscapeRelease();
    return answer;
}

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
    std::string text;
    size_t start = 0;
    bool first = true;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        std::string name = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text += first ? name + ":" : "\\" + AnsiOf(fs::u8path(name));
        first = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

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
        place.key = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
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
    fs::path relative = native.lexically_normal().lexically_relative(pcRoot_.lexically_normal());
    std::string key = KeyOf(relative);
    if (native.empty() || relative.empty() || *relative.begin() == "..") {
        place.outside = true;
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
    for (const JournalCall& call : journal_.calls)
        if (call.injected || call.countLied) return;  // the listing shows the fault, not the folder
    CheckListing();
}

void Session::CheckListing() {
    using Shown = std::tuple<std::string, bool, uint32_t>;
    std::vector<Shown> expected, listed;
    if (AtDriveList()) {
        for (const auto& [key, entry] : deviceTree_)
            if (key.find('/') == std::string::npos && entry.directory) expected.emplace_back(key + ":", true, 0);
    } else {
        for (const auto& [key, entry] : EntriesBelow(deviceTree_, deviceFolder_)) {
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
    for (const Shown& shown : missing) text += " missing \"" + std::get<0>(shown) + "\"";
    for (const Shown& shown : extra) text += " extra \"" + std::get<0>(shown) + "\"";
    violations_.push_back({"listing", text});
}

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

// ---- Steps ------------------------------------------------------------------------------------

FaultPlan Session::PlanFaults(bool transfer, bool deleting) {
    FaultPlan plan;
    if (options_.Has("faults") && random_.Percent(transfer || deleting ? 25 : 10)) {
        plan.failCall = 1 + random_.Below(4);
        plan.failCode = kFaultCodes[random_.Below(sizeof kFaultCodes / sizeof kFaultCodes[0])];
    }
    if (deleting && options_.Has("emptiness-faults") && random_.Percent(25)) {
        if (random_.Percent(50))
            plan.lieAtListing = 1 + random_.Below(2);
        else
            plan.failListing = 1 + random_.Below(2);
    }
    plan.spareListings = deleting && !options_.Has("emptiness-faults");
    if (transfer) {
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

std::string Session::Navigate() {
    std::string text;
    std::string target;
    std::vector<Selectable> selectable = SelectableItems();
    std::vector<const Selectable*> folders;
    for (const Selectable& item : selectable)
        if (item.directory) folders.push_back(&item);
    int choice = random_.Weighted({folders.empty() ? 0 : 55, AtDriveList() ? 0 : 25, 4, 6,
                                   options_.Has("typed-paths") ? 6 : 0});
    if (choice == 0) {
        const Selectable& folder = *folders[static_cast<size_t>(random_.Below(static_cast<int>(folders.size())))];
        text = folder.listed->item.FindData.cFileName;
        target = AtDriveList() ? text.substr(0, 1) : JoinKey(deviceFolder_, KeyOf(folder.native));
    } else if (choice == 1) {
        text = "..";
        target = ParentKey(deviceFolder_);
    } else if (choice == 2) {
        text = "\\";
    } else if (choice == 3) {
        // A device path typed on the command line: one of the device's folders.
        std::vector<std::string> keys;
        for (const auto& [key, entry] : deviceTree_)
            if (entry.directory) keys.push_back(key);
        target = random_.Pick(keys);
        text = OemFromAnsi(DeviceText(target));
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
        deviceFolder_ = target;
        auto entry = deviceTree_.find(target);
        if (!target.empty() && (entry == deviceTree_.end() || !entry->second.directory))
            violations_.push_back({"cd-nowhere", "SetDirectory(\"" + text +
                                                     "\") entered a folder that does not exist"});
    }
    return "cd \"" + text + "\" -> " + std::to_string(result);
}

std::string Session::ChoosePcFolder() {
    std::vector<std::string> folders = {""};
    for (const auto& [key, entry] : pcTree_)
        if (entry.directory && IsAsciiKey(key) && IsWindowsFolderKey(key) &&
            PcText(key).size() <= kLongestCurrentDirectory)
            folders.push_back(key);
    pcFolder_ = random_.Pick(folders);
    return "PC panel in \"" + pcFolder_ + "\"";
}

std::string Session::Transfer(bool toPc, bool move) {
    auto pcFolder = pcTree_.find(pcFolder_);
    if (!pcFolder_.empty() && (pcFolder == pcTree_.end() || !pcFolder->second.directory)) pcFolder_.clear();

    TransferStep step;
    step.toPc = toPc;
    step.move = move;
    step.checkResult = options_.Has("result");
    std::string description = std::string(move ? "move" : "copy") + (toPc ? " to the PC" : " to the device");
    std::vector<const ListedItem*> picked;
    std::vector<PluginPanelItem> pcItems;
    const bool parentOnly = random_.Percent(3);

    if (toPc) {
        std::vector<Selectable> chosen = PickItems(SelectableItems());
        if (chosen.empty() && !parentOnly) return description + ": nothing to pick";
        // Where to: the PC panel's folder as offered, another folder typed, one that does not
        // exist, or Esc.
        std::string destination = pcFolder_;
        nextInput_ = InputChoice();
        switch (random_.Weighted({85, 5, 4, 6})) {
            case 1:
                ChoosePcFolder();
                std::swap(destination, pcFolder_);
                break;
            case 2:
                destination = JoinKey(pcFolder_, "missing" + std::to_string(random_.Below(10)));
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
            stepItem.sourceKey = AtDriveList() ? KeyOf(item.native) : JoinKey(deviceFolder_, KeyOf(item.native));
            stepItem.targetKey = JoinKey(destination, KeyOf(item.native));
            if (IsReservedPcName(AnsiOf(item.native))) stepItem.refusal = "a name Windows cannot hold";
            step.items.push_back(stepItem);
            description += " \"" + KeyOf(item.native) + "\"";
        }
        description += " into \"" + destination + "\"";
    } else {
        std::vector<std::pair<fs::path, const TreeEntry*>> candidates;
        for (const auto& [key, entry] : EntriesBelow(pcTree_, pcFolder_)) {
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
        int count = candidates.empty() ? 0 : 1 + random_.Below(std::min<int>(4, static_cast<int>(candidates.size())));
        std::vector<size_t> order(candidates.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(random_.Below(static_cast<int>(i)))]);
        order.resize(static_cast<size_t>(count));
        std::sort(order.begin(), order.end());
        step.targetFolderKey = deviceFolder_;
        for (size_t index : order) {
            if (parentOnly) break;
            const auto& [native, entry] = candidates[index];
            PluginPanelItem item;
            std::memset(&item, 0, sizeof item);
            std::string oem = PcOemName(native);
            std::snprintf(item.FindData.cFileName, sizeof item.FindData.cFileName, "%s", oem.c_str());
            item.FindData.dwFileAttributes = entry->directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
            item.FindData.nFileSizeLow = static_cast<DWORD>(entry->size);
            item.Flags = count > 1 ? PPIF_SELECTED : 0;
            pcItems.push_back(item);
            StepItem stepItem;
            stepItem.shown = oem;
            stepItem.directory = entry->directory;
            stepItem.sourceKey = JoinKey(pcFolder_, KeyOf(native));
            stepItem.targetKey = JoinKey(deviceFolder_, KeyOf(native));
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
        pcItems = {parent};
        picked.clear();
        StepItem stepItem;
        stepItem.shown = "..";
        stepItem.parent = true;
        step.items = {stepItem};
        description += " \"..\"";
    }

    FaultPlan plan = PlanFaults(true, false);
    serverClass_.made->StartStep(plan);
    std::unique_ptr<OperationItems> items =
        toPc && !parentOnly ? std::make_unique<OperationItems>(picked, picked.size() > 1)
                            : std::make_unique<OperationItems>(pcItems);
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    if (toPc) {
        char destPath[kFarPathSize];
        std::snprintf(destPath, sizeof destPath, "%s", OemFromAnsi(PcText(pcFolder_)).c_str());
        step.result = GetFiles(panel_, items->Data(), items->Count(), move ? 1 : 0, destPath, 0);
    } else {
        SetCurrentDirectoryA(OemFromAnsi(PcText(pcFolder_)).c_str());
        step.result = PutFiles(panel_, items->Data(), items->Count(), move ? 1 : 0, 0);
    }
    for (int i = 0; i < items->Count(); ++i) {
        const DWORD flags = (*items)[static_cast<size_t>(i)].Flags;  // a packed field: copied out
        step.flagsAfter.push_back(flags);
    }
    items.reset();
    Snapshot();

    if (AtDriveList()) {
        CheckUnchanged("a transfer at the drive list", Trees{deviceBefore, deviceTree_},
                       Trees{pcBefore, pcTree_}, violations_);
    } else {
        PlaceOfCallPath placeOf = [this](uint16_t location, const std::string& path) {
            return PlaceOf(location, path);
        };
        if (toPc)
            CheckTransfer(step, journal_, Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_},
                          placeOf, violations_);
        else
            CheckTransfer(step, journal_, Trees{pcBefore, pcTree_}, Trees{deviceBefore, deviceTree_},
                          placeOf, violations_);
    }
    std::string planText;
    if (plan.failCall) planText += " | fault call " + std::to_string(plan.failCall) + "=" + std::to_string(plan.failCode);
    if (plan.stop != StopKind::None)
        planText += std::string(" | ") + (plan.stop == StopKind::Escape ? "Esc" : "Ctrl+Break") +
                    " at progress " + std::to_string(plan.stopAtProgress);
    return description + planText + " -> " + std::to_string(step.result);
}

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
        if (chosen.size() > 3) chosen.resize(3);
        for (const Selectable& item : chosen) {
            picked.push_back(item.listed);
            StepItem stepItem;
            stepItem.shown = item.listed->item.FindData.cFileName;
            stepItem.directory = item.directory;
            stepItem.sourceKey = AtDriveList() ? KeyOf(item.native) : JoinKey(deviceFolder_, KeyOf(item.native));
            step.items.push_back(stepItem);
            description += " \"" + KeyOf(item.native) + "\"";
        }
        if (picked.empty()) return "delete: nothing to pick";
    }
    FaultPlan plan = PlanFaults(false, true);
    serverClass_.made->StartStep(plan);
    std::unique_ptr<OperationItems> items =
        parentOnly ? std::make_unique<OperationItems>(std::vector<PluginPanelItem>{parent})
                   : std::make_unique<OperationItems>(picked, picked.size() > 1);
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    step.result = DeleteFiles(panel_, items->Data(), items->Count(), 0);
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
    if (plan.failCall) planText += " | fault call " + std::to_string(plan.failCall) + "=" + std::to_string(plan.failCode);
    if (plan.lieAtListing) planText += " | listing " + std::to_string(plan.lieAtListing) + " counts 0";
    if (plan.failListing) planText += " | listing " + std::to_string(plan.failListing) + " fails";
    return description + planText + " -> " + std::to_string(step.result);
}

std::string Session::MakeFolder() {
    MakeFolderStep step;
    step.atDriveList = AtDriveList();
    step.folderKey = deviceFolder_;
    step.roundTripMatters = options_.Has("bestfit");
    nextInput_ = InputChoice();
    switch (random_.Weighted({70, 12, options_.Has("long") ? 10 : 0, 8})) {
        case 1:
            if (!listing_.empty()) {
                nextInput_.text = listing_[static_cast<size_t>(random_.Below(static_cast<int>(listing_.size())))]
                                      .item.FindData.cFileName;
                break;
            }
            [[fallthrough]];
        case 0:
            nextInput_.text = random_.Pick(pools_.typedFolderNames);
            if (random_.Percent(50)) nextInput_.text += " " + std::to_string(random_.Below(1000));
            break;
        case 2:
            nextInput_.text = LongName(40 + static_cast<size_t>(random_.Below(80)), random_.Below(100), true).generic_u8string();
            break;
        default:
            nextInput_.cancel = true;
            break;
    }
    FaultPlan plan = PlanFaults(false, false);
    serverClass_.made->StartStep(plan);
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    char name[kFarPathSize] = {};
    step.result = MakeDirectory(panel_, name, 0);
    Snapshot();
    PlaceOfCallPath placeOf = [this](uint16_t location, const std::string& path) {
        return PlaceOf(location, path);
    };
    CheckMakeFolder(step, journal_, Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_}, placeOf,
                    violations_);
    return "mkdir " + (nextInput_.cancel ? std::string("(Esc)") : "\"" + NativeFromOem(nextInput_.text).generic_u8string() + "\"") +
           (plan.failCall ? " | fault call " + std::to_string(plan.failCall) + "=" + std::to_string(plan.failCode) : "") +
           " -> " + std::to_string(step.result);
}

std::string Session::IdleBreak() {
    DeliverStop(StopKind::Break);
    return "Ctrl+Break while nothing runs";
}

std::string Session::ChangingNothing(const std::function<std::string()>& step) {
    Tree deviceBefore = deviceTree_, pcBefore = pcTree_;
    std::string line = step();
    Snapshot();
    CheckUnchanged(line.c_str(), Trees{deviceBefore, deviceTree_}, Trees{pcBefore, pcTree_},
                   violations_);
    return line;
}

std::string Session::JournalSummary() const {
    std::string text;
    for (const JournalCall& call : journal_.calls) {
        if (call.operation == "ListDirectory" || call.operation == "GetDrive" ||
            call.operation == "GetDriveLetters")
            continue;
        text += " " + call.operation + "=" + std::to_string(call.result) + (call.injected ? "!" : "");
    }
    for (const JournalQuestion& question : journal_.questions) {
        const char* kinds[] = {"overwrite", "error", "non-empty", "delete-error", "confirm",
                               "box", "where", "name", "?"};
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
            return ChangingNothing([] { return std::string("Ctrl+R"); });
    }
}

void Session::Play(int steps, SeedOutcome& outcome) {
    for (int step = 1; step <= steps; ++step) {
        journal_.Clear();
        violations_.clear();
        serverClass_.made->StartStep(PlanFaults(false, false));
        std::string line = PlayStep();
        std::string summary = JournalSummary();
        CheckLeftovers(deviceTree_, pcTree_, journal_, violations_);
        // Far reads the panel again after every operation; its listing is checked on its own.
        journal_.Clear();
        RefreshListing();
        if (consoleReady_) FlushConsoleInputBuffer(console_);
        outcome.log.push_back(std::to_string(step) + ". " + line + (summary.empty() ? "" : " |" + summary));
        if (options_.verbose) std::printf("  %s\n", outcome.log.back().c_str());
        if (!violations_.empty()) {
            outcome.passed = false;
            outcome.failedStep = step;
            outcome.violations = violations_;
            return;
        }
    }
}

}  // namespace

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

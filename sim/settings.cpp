#include "sim/settings.h"

#include <toml++/toml.h>

#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "sim/native_file.h"
#include "sim/native_text.h"
#include "sim/toml_text_guard.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

// Reads one table's entries into typed values; the first problem wins and stops the rest.
class TableReader {
public:
    // Keeps a reference to the table and the caller's error pointer, so both must outlive the
    // reader. The where text goes directly in front of the key in messages and must bring its own
    // trailing space or dot.
    TableReader(const toml::table& table, std::string where, std::string* error)
        : table_(table), where_(std::move(where)), error_(error) {}

    // Refuses every key that is not in `known`.
    bool OnlyKeys(std::initializer_list<const char*> known) {
        // Without this check a misspelt key would leave the default in force with no message. The
        // list must name every key that is read afterwards, sub-tables included, or a valid
        // setting is refused.
        std::set<std::string> names(known.begin(), known.end());
        for (auto&& [key, node] : table_) {
            (void)node;
            if (names.count(std::string(key.str())) == 0)
                return Fail(std::string(key.str()), "is not a known setting");
        }
        return true;
    }

    // The limits default to those of the target type, so a uint8_t takes 0 to 255 and refuses 256
    // and -1. The lower bound is signed and the upper one unsigned so that together they can span
    // both int64_t and uint64_t; the value is compared with one or the other by its sign, which
    // avoids a mixed-sign comparison.
    template <typename Integer>
    bool ReadInteger(
        const char* key, Integer* target,
        int64_t lowest = static_cast<int64_t>(std::numeric_limits<Integer>::min()),
        uint64_t highest = static_cast<uint64_t>(std::numeric_limits<Integer>::max())) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return true;
        // value_exact makes no conversions: 1.0 or true is refused as an integer.
        std::optional<int64_t> value = node->value_exact<int64_t>();
        if (!value) return Fail(key, "must be an integer");
        // TOML integers are signed 64-bit; a 64-bit unsigned setting (an identifier) takes the
        // bit pattern of a negative one.
        bool inRange = *value < 0 ? *value >= lowest : static_cast<uint64_t>(*value) <= highest;
        if (!inRange) {
            std::ostringstream range;
            range << "must be an integer from " << lowest << " to " << highest;
            return Fail(key, range.str());
        }
        *target = static_cast<Integer>(*value);
        return true;
    }

    template <typename Integer>
    bool ReadOptionalInteger(const char* key, std::optional<Integer>* target) {
        // ReadInteger also returns true for an absent key. Without this early return the target
        // would then be set to 0, and "not given" could no longer be told from a given 0.
        if (table_.get(key) == nullptr) return true;
        Integer value{};
        if (!ReadInteger(key, &value)) return false;
        *target = value;
        return true;
    }

    // The text stays in UTF-8, as TOML defines it. The machine's texts have to be converted to
    // ANSI before they reach MakeMachineInfoRecord.
    bool ReadText(const char* key, std::string* target) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return true;
        std::optional<std::string> value = node->value_exact<std::string>();
        if (!value) return Fail(key, "must be a text");
        *target = *value;
        return true;
    }

    bool ReadOptionalText(const char* key, std::optional<std::string>* target) {
        // As with the optional integers, an absent key must leave the target empty and not turn
        // into an empty text.
        if (table_.get(key) == nullptr) return true;
        std::string value;
        if (!ReadText(key, &value)) return false;
        *target = value;
        return true;
    }

    // An array of at most `most` integers from 0 to 255.
    bool ReadBytes(const char* key, size_t most, std::optional<std::vector<uint8_t>>* target) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return true;
        const toml::array* array = node->as_array();
        const std::string problem =
            "must be a list of at most " + std::to_string(most) + " byte values (0 to 255)";
        // One message serves for a value that is no list, a list that is too long and an element
        // that is no byte.
        if (array == nullptr || array->size() > most) return Fail(key, problem);
        // Bytes are gathered in a local first, so a bad element leaves the target untouched. An
        // empty list sets the target to an empty vector, which is not the same as leaving it
        // unset.
        std::vector<uint8_t> bytes;
        for (const toml::node& element : *array) {
            std::optional<int64_t> value = element.value_exact<int64_t>();
            if (!value || *value < 0 || *value > 0xFF) return Fail(key, problem);
            bytes.push_back(static_cast<uint8_t>(*value));
        }
        *target = bytes;
        return true;
    }

    bool ReadFlag(const char* key, bool* target) {
        const toml::node* node = table_.get(key);
        if (node == nullptr) return true;
        std::optional<bool> value = node->value_exact<bool>();
        if (!value) return Fail(key, "must be true or false");
        *target = *value;
        return true;
    }

    // A sub-table, or null when absent; false when the key holds something else.
    bool SubTable(const char* key, const toml::table** target) {
        *target = nullptr;
        const toml::node* node = table_.get(key);
        if (node == nullptr) return true;
        *target = node->as_table();
        if (*target == nullptr) return Fail(key, "must be a table");
        return true;
    }

    // Returns false so that a caller can report and stop in one statement. With where as "s.toml:
    // [machine] " and the key width, the message reads "s.toml: [machine] width must be an
    // integer".
    bool Fail(const std::string& key, const std::string& problem) {
        *error_ = where_ + key + " " + problem;
        return false;
    }

    // Lets a nested table extend the prefix, as in "[faults] write_fail.code".
    const std::string& where() const { return where_; }

private:
    const toml::table& table_;
    std::string where_;
    std::string* error_;
};

// Codes are positive signed 32-bit numbers: 0 would mean success, and 0x7FFFFFFF is 2147483647,
// the largest that fits. ReadCodeTable's message spells these bounds out, so the two must change
// together.
constexpr int64_t kLowestCode = 1;
constexpr uint64_t kHighestCode = 0x7FFFFFFF;
constexpr uint64_t kMostListedEntries = 0xFFFF;  // a listing's count is 16-bit

// Values go straight into machine, so a failure halfway leaves the earlier ones changed;
// ParseDeviceSettings then drops the whole result. A new setting needs its name in the OnlyKeys
// list as well as a read. unique_id has the lowest int64_t as its lower bound so that identifiers
// with the top bit set can be written as negative numbers: -1 gives sixty-four one bits.
bool ReadMachine(const toml::table& table, const std::string& prefix, MachineSettings* machine,
                 std::string* error) {
    TableReader reader(table, prefix + "[machine] ", error);
    return reader.OnlyKeys({"name", "platform", "unique_id", "version_major", "version_minor",
                            "version_build", "width", "height", "state_index", "current_ma",
                            "external_power", "storage_card", "total_memory", "free_memory",
                            "total_storage", "free_storage"}) &&
           reader.ReadText("name", &machine->name) &&
           reader.ReadText("platform", &machine->platform) &&
           reader.ReadInteger("unique_id", &machine->uniqueId,
                              std::numeric_limits<int64_t>::min()) &&
           reader.ReadInteger("version_major", &machine->versionMajor) &&
           reader.ReadInteger("version_minor", &machine->versionMinor) &&
           reader.ReadInteger("version_build", &machine->versionBuild) &&
           reader.ReadInteger("width", &machine->width) &&
           reader.ReadInteger("height", &machine->height) &&
           reader.ReadInteger("state_index", &machine->stateIndex, 0, 3) &&
           reader.ReadInteger("current_ma", &machine->currentMilliamps) &&
           reader.ReadInteger("external_power", &machine->externalPower) &&
           reader.ReadOptionalInteger("storage_card", &machine->storageCard) &&
           reader.ReadOptionalInteger("total_memory", &machine->totalMemory) &&
           reader.ReadOptionalInteger("free_memory", &machine->freeMemory) &&
           reader.ReadOptionalInteger("total_storage", &machine->totalStorage) &&
           reader.ReadOptionalInteger("free_storage", &machine->freeStorage);
}

// Takes exactly one ASCII capital, so "c" and "C:" are both refused.
bool IsDriveLetter(const std::string& name) {
    return name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
}

// The keys of this table are drive letters, so they are checked by form and not against a list. A
// drive enters the map only once its whole table has been read. An empty table still adds its
// drive, with every optional value unset.
bool ReadDrives(const toml::table& table, const std::string& prefix,
                std::map<char, DriveSettings>* drives, std::string* error) {
    for (auto&& [key, node] : table) {
        std::string letter(key.str());
        if (!IsDriveLetter(letter)) {
            *error = prefix + "[drives] " + letter + " is not an upper-case drive letter";
            return false;
        }
        const toml::table* driveTable = node.as_table();
        if (driveTable == nullptr) {
            *error = prefix + "[drives." + letter + "] must be a table";
            return false;
        }
        TableReader reader(*driveTable, prefix + "[drives." + letter + "] ", error);
        DriveSettings drive;
        if (!(reader.OnlyKeys({"description", "unique_id", "total_size", "free_space"}) &&
              reader.ReadOptionalText("description", &drive.description) &&
              reader.ReadOptionalInteger("unique_id", &drive.uniqueId) &&
              reader.ReadOptionalInteger("total_size", &drive.totalSize) &&
              reader.ReadOptionalInteger("free_space", &drive.freeSpace)))
            return false;
        (*drives)[letter[0]] = drive;
    }
    return true;
}

bool ReadLink(const toml::table& table, const std::string& prefix, LinkSettings* link,
              std::string* error) {
    TableReader reader(table, prefix + "[link] ", error);
    return reader.OnlyKeys({"bytes_per_second", "call_latency_ms"}) &&
           reader.ReadInteger("bytes_per_second", &link->bytesPerSecond, 0,
                              static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
           reader.ReadInteger("call_latency_ms", &link->callLatencyMs);
}

// Walks a table whose keys are free names and passes each name with its checked code to take. When
// take returns false the walk ends at once and nothing is added to the error, so take must have
// set the message itself. Entries before the failing one have already been taken.
bool ReadCodeTable(const toml::table& table, const std::string& where,
                   const std::function<bool(const std::string&, HRESULT)>& take,
                   std::string* error) {
    for (auto&& [key, node] : table) {
        std::optional<int64_t> code = node.value_exact<int64_t>();
        std::string name(key.str());
        if (!code || *code < kLowestCode || *code > static_cast<int64_t>(kHighestCode)) {
            *error = where + name + " must be an error code from 1 to 2147483647";
            return false;
        }
        if (!take(name, static_cast<HRESULT>(*code))) return false;
    }
    return true;
}

// Reads the plain values first, then the sub-tables fail, fail_on and write_fail, each of which
// may be absent. The connect code may be 0, while codes in the sub-tables start at 1. state_index
// may take any value of its type here, whereas ReadMachine holds it to 0 to 3.
bool ReadFaults(const toml::table& table, const std::string& prefix, FaultSettings* faults,
                std::string* error) {
    TableReader reader(table, prefix + "[faults] ", error);
    if (!(reader.OnlyKeys({"fail", "fail_on", "short_fetch", "unterminated_names", "connect",
                           "connect_delay_ms", "chunk_delay_ms", "write_fail", "letters",
                           "state_index", "many_entries"}) &&
          reader.ReadInteger("short_fetch", &faults->shortFetch) &&
          reader.ReadFlag("unterminated_names", &faults->unterminatedNames) &&
          reader.ReadInteger("connect", &faults->connectCode, 0, kHighestCode) &&
          reader.ReadInteger("connect_delay_ms", &faults->connectDelayMs) &&
          reader.ReadInteger("chunk_delay_ms", &faults->chunkDelayMs) &&
          reader.ReadBytes("letters", kMostFaultLetters, &faults->driveLetters) &&
          reader.ReadOptionalInteger("state_index", &faults->stateIndex) &&
          reader.ReadInteger("many_entries", &faults->manyEntries, 0, kMostListedEntries)))
        return false;

    const toml::table* fail = nullptr;
    if (!reader.SubTable("fail", &fail)) return false;
    if (fail != nullptr) {
        const std::vector<std::string>& known = FaultableOperationNames();
        bool ok = ReadCodeTable(
            *fail, reader.where() + "fail.",
            [&](const std::string& name, HRESULT code) {
                // Names must match exactly, including case. An unknown one is refused with a
                // message, since a fault stored under it would match no operation in the list.
                for (const std::string& operation : known)
                    if (operation == name) {
                        faults->failingOperations[name] = code;
                        return true;
                    }
                *error = reader.where() + "fail." + name + " is not an operation of the server";
                return false;
            },
            error);
        if (!ok) return false;
    }

    const toml::table* failOn = nullptr;
    if (!reader.SubTable("fail_on", &failOn)) return false;
    if (failOn != nullptr && !ReadCodeTable(
                                 *failOn, reader.where() + "fail_on.",
                                 [&](const std::string& pattern, HRESULT code) {
                                     // Patterns are stored unchecked, in the order toml++ walks a
                                     // table, which is by key and not by place in the file. A
                                     // pattern with a dot or backslash must be quoted in the
                                     // settings: an unquoted a.txt = 5 is a table a holding txt,
                                     // and is refused because a has no integer value.
                                     faults->failingPaths.emplace_back(pattern, code);
                                     return true;
                                 },
                                 error))
        return false;

    const toml::table* writeFail = nullptr;
    if (!reader.SubTable("write_fail", &writeFail)) return false;
    if (writeFail != nullptr) {
        TableReader writeReader(*writeFail, reader.where() + "write_fail.", error);
        // The presence of the table is what sets a write failure; both of its keys are optional.
        // An empty table gives the default afterBytes with the code for a full disk, which is why
        // the code is set before reading.
        WriteFailure failure;
        failure.code = kDiskFull;
        if (!(writeReader.OnlyKeys({"after_bytes", "code"}) &&
              writeReader.ReadInteger("after_bytes", &failure.afterBytes, 0,
                                      static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
              writeReader.ReadInteger("code", &failure.code, kLowestCode, kHighestCode)))
            return false;
        faults->writeFailure = failure;
    }
    return true;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept. ReadFaults accepts these names and no others under fail, so an operation must be
// listed here before the settings can make it fail.
const std::vector<std::string>& FaultableOperationNames() {
    static const std::vector<std::string> names = {
        "RegisterSink", "Connect",  "Disconnect", "GetDriveLetters", "GetDrive",  "FileCopy",
        "FileDelete", "FileMove",   "ListDirectory",   "DirCreate", "DirRemove",
        "DirCopy",    "DirMove",    "GetMachineInfo"};
    return names;
}

// Gives either complete settings or nullopt with *error set; half-read settings never leave this
// function. Empty text is a valid document with no sections and yields the defaults.
std::optional<DeviceSettings> ParseDeviceSettings(const std::string& text,
                                                  const std::string& sourceName,
                                                  std::string* error) {
    // Must come before the parser sees the text, as these characters are the ones it cannot take.
    // A result of 0 means that none was found.
    if (size_t line = LineOfUnreadableCharacter(text); line != 0) {
        *error = sourceName + ":" + std::to_string(line) +
                 ": holds a character the settings reader cannot take (U+00A1..U+0499, "
                 "U+2C5E..U+3057 but U+3000, or U+FB06..U+FEFE)";
        return std::nullopt;
    }
    // Testing the result relies on toml++ being built without exceptions. With them, parse would
    // return a bare table and throw on bad text.
    toml::parse_result parsed = toml::parse(text, sourceName);
    if (!parsed) {
        const toml::parse_error& problem = parsed.error();
        std::ostringstream message;
        message << sourceName << ":" << problem.source().begin.line << ": "
                << problem.description();
        *error = message.str();
        return std::nullopt;
    }
    // root and the section pointers below refer into parsed, so the readers copy out whatever they
    // keep.
    const toml::table& root = parsed.table();
    const std::string prefix = sourceName + ": ";
    TableReader reader(root, prefix, error);
    if (!reader.OnlyKeys({"machine", "drives", "link", "faults"})) return std::nullopt;

    DeviceSettings settings;
    // One pointer serves all four sections. SubTable sets it to null before each lookup, so an
    // absent section cannot pick up the table of the one before.
    const toml::table* section = nullptr;
    if (!reader.SubTable("machine", &section)) return std::nullopt;
    if (section != nullptr && !ReadMachine(*section, prefix, &settings.machine, error))
        return std::nullopt;
    if (!reader.SubTable("drives", &section)) return std::nullopt;
    if (section != nullptr && !ReadDrives(*section, prefix, &settings.drives, error))
        return std::nullopt;
    if (!reader.SubTable("link", &section)) return std::nullopt;
    if (section != nullptr && !ReadLink(*section, prefix, &settings.link, error))
        return std::nullopt;
    if (!reader.SubTable("faults", &section)) return std::nullopt;
    if (section != nullptr && !ReadFaults(*section, prefix, &settings.faults, error))
        return std::nullopt;
    return settings;
}

// A folder without a settings file is no error and gives the defaults. A file that exists but
// cannot be read, or whose text is refused, gives nullopt and a message.
std::optional<DeviceSettings> LoadDeviceSettings(const std::filesystem::path& deviceRoot,
                                                 std::string* error) {
    std::filesystem::path file = deviceRoot / kSettingsFileName;
    // With an error_code argument, exists reports trouble there and does not throw.
    std::error_code status;
    if (!std::filesystem::exists(file, status)) return DeviceSettings{};
    std::string text;
    HRESULT read = ReadWholeFile(file, &text);
    if (read != kOk) {
        *error = HostTextFromPath(file) + ": cannot be read (error " + std::to_string(read) + ")";
        return std::nullopt;
    }
    // The file's name in the host's encoding becomes the source name, so it heads every message
    // from the parser and the readers.
    return ParseDeviceSettings(text, HostTextFromPath(file), error);
}

}  // namespace sim

/*
 * Turns the command line, and after it the environment, into one SessionOptions, and writes the
 * environment that replays a seed. Both sources go through Apply, which checks one named value and
 * stores it, so a variable obeys the same rules as its option and replaces what the option set.
 * Reading stops at the first bad value with the reason in `error`; settings stored before it stay
 * stored.
 */
#include "tests/randomized/session_options.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// The null at the end stops the loop in IsClassWord, so a new word goes before it.
const char* const kClassWords[] = {"accented", "bestfit",     "reserved",   "long",
                                   "esc",      "break",       "idle-break", "question-break",
                                   "faults",   "typed-paths", "result",     "emptiness-faults",
                                   nullptr};

namespace {

bool IsClassWord(const std::string& word) {
    for (const char* const* known = kClassWords; *known != nullptr; ++known)
        if (word == *known) return true;
    return false;
}

// The comma added to the text flushes the last word, so nothing is left to do after the loop.
// Empty words are dropped: "esc,,break" gives two words and an empty text gives none.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ",") {
        if (c != ',') {
            word += c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    return words;
}

// `value` is written only on success. The whole text must be used up, so "12x" is refused rather
// than read as 12.
bool ReadNumber(const std::string& text, uint64_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    value = parsed;
    return true;
}

// One setting by its name, from "--name=value" or the variable; false for a bad value.
struct Setting {
    const char* option;
    const char* variable;
};

bool Apply(const std::string& name, const std::string& value, SessionOptions& options,
           std::string& error) {
    uint64_t number = 0;
    if (name == "leave-out") {
        // A second list replaces the first instead of adding to it, so a shorter list in the
        // environment brings classes back.
        options.leftOut.clear();
        for (const std::string& word : SplitList(value)) {
            if (!IsClassWord(word)) {
                error = "unknown class \"" + word + "\"";
                return false;
            }
            options.leftOut.insert(word);
        }
        return true;
    }
    if (name == "verbose") {
        options.verbose = value != "0";
        return true;
    }
    if (!ReadNumber(value, number)) {
        error = "--" + name + " needs a number, not \"" + value + "\"";
        return false;
    }
    if (name == "seed") {
        options.firstSeed = number;
        // One seed means a run of one, whatever count was set before it.
        options.seedCount = 1;
    } else if (name == "seeds") {
        options.seedCount = number;
    } else if (name == "first-seed") {
        options.firstSeed = number;
    } else if (name == "steps") {
        options.steps = static_cast<int>(number);
    } else {
        error = "unknown option --" + name;
        return false;
    }
    return true;
}

}  // namespace

bool ReadSessionOptions(int argc, char** argv, SessionOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + argument + "\"";
            return false;
        }
        size_t equals = argument.find('=');
        // For "--seed=7" the equals sign stands at 6, so four characters from 2 give "seed". An
        // option without one gets the value "1", which is how a bare --verbose turns on.
        std::string name =
            argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::string value = equals == std::string::npos ? "1" : argument.substr(equals + 1);
        if (!Apply(name, value, options, error)) return false;
    }
    // The variables come after the command line, so that a replay wins over the test's bounds;
    // a single seed wins over a count.
    const Setting settings[] = {
        {"seeds", "TRELLON_RANDOM_SEEDS"},         {"first-seed", "TRELLON_RANDOM_FIRST_SEED"},
        {"seed", "TRELLON_RANDOM_SEED"},           {"steps", "TRELLON_RANDOM_STEPS"},
        {"leave-out", "TRELLON_RANDOM_LEAVE_OUT"}, {"verbose", "TRELLON_RANDOM_VERBOSE"}};
    for (const Setting& setting : settings) {
        const char* value = std::getenv(setting.variable);
        if (value == nullptr) continue;
        if (!Apply(setting.option, value, options, error)) {
            error = std::string(setting.variable) + ": " + error;
            return false;
        }
    }
    return true;
}

std::string ReplayCommand(const SessionOptions& options, uint64_t seed, int steps,
                          const char* program) {
    std::string leftOut;
    // The words come out of a std::set, hence sorted: the same choice of classes prints the same
    // text.
    for (const std::string& word : options.leftOut) leftOut += (leftOut.empty() ? "" : ",") + word;
    std::string command = "TRELLON_RANDOM_SEED=" + std::to_string(seed) +
                          " TRELLON_RANDOM_STEPS=" + std::to_string(steps);
    if (!leftOut.empty()) command += " TRELLON_RANDOM_LEAVE_OUT=" + leftOut;
    const char* lang = std::getenv("LANG");
    if (lang != nullptr) command += std::string(" LANG=") + lang;
    return command + " " + program;
}

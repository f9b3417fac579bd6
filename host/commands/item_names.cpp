#include "host/commands/item_names.h"

#include "host/sessions/transcript.h"

namespace {

constexpr char kQuote = '"';
// Two readings are enough to say that there is more than one.
constexpr std::size_t kReadingsShown = 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The word at or after `at`, which moves past it; false at the end of the line. A quote that is
// not closed ends the line with `unclosed` set.
bool NextWord(const std::string& line, std::size_t& at, TypedWord& word, bool& unclosed) {
    unclosed = false;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) return false;
    word = TypedWord{};
    word.begin = at;
    if (line[at] == kQuote) {
        std::size_t close = line.find(kQuote, at + 1);
        if (close == std::string::npos) {
            unclosed = true;
            at = line.size();
            return false;
        }
        word.text = line.substr(at + 1, close - at - 1);
        word.quoted = true;
        at = close + 1;
    } else {
        std::size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        word.text = line.substr(at, end - at);
        at = end;
    }
    word.end = at;
    return true;
}

void ShowUnclosedQuote() {
    Show("a quoted name has no closing quote\n");
}

std::string Quoted(const std::string& name) {
    return std::string(1, kQuote) + name + kQuote;
}

// The rest of the line after `end`, from its first non-blank.
std::string RestAfter(const std::string& line, std::size_t end) {
    while (end < line.size() && IsBlank(line[end])) ++end;
    return line.substr(end);
}

// The words [from, to) of the line as typed, the blanks between them included.
std::string SpanText(const std::string& line, const std::vector<TypedWord>& words, std::size_t from,
                     std::size_t to) {
    return line.substr(words[from].begin, words[to - 1].end - words[from].begin);
}

// The line with the words [from, to) replaced by `replacement`.
std::string LineWithSpan(const std::string& line, const std::vector<TypedWord>& words,
                         std::size_t from, std::size_t to, const std::string& replacement) {
    return line.substr(0, words[from].begin) + replacement + line.substr(words[to - 1].end);
}

// One run of unquoted words, words [first, last) of the line, and which spans of it are names.
class UnquotedRun {
public:
    UnquotedRun(const std::string& line, const std::vector<TypedWord>& words, std::size_t first,
                std::size_t last, const NameTest& isName)
        : line_(line), words_(words), first_(first), count_(last - first) {
        isName_.assign(count_, std::vector<bool>(count_ + 1, false));
        for (std::size_t from = 0; from < count_; ++from)
            for (std::size_t to = from + 1; to <= count_; ++to)
                isName_[from][to] = isName(Text(from, to));
    }

    // The words [from, to) of the run as typed.
    std::string Text(std::size_t from, std::size_t to) const {
        return SpanText(line_, words_, first_ + from, first_ + to);
    }

    // The line with the words [from, to) of the run replaced by `replacement`.
    std::string LineWith(std::size_t from, std::size_t to, const std::string& replacement) const {
        return LineWithSpan(line_, words_, first_ + from, first_ + to, replacement);
    }

    // Up to `wanted` ways to cut the whole run into names, the shortest names first.
    std::vector<std::vector<std::string>> Cuts(std::size_t wanted) const {
        // Which positions still lead to the end through names, so that the search never walks
        // into a dead end twice.
        std::vector<bool> leadsToEnd(count_ + 1, false);
        leadsToEnd[count_] = true;
        for (std::size_t from = count_; from-- > 0;)
            for (std::size_t to = from + 1; to <= count_ && !leadsToEnd[from]; ++to)
                leadsToEnd[from] = isName_[from][to] && leadsToEnd[to];
        std::vector<std::vector<std::string>> cuts;
        std::vector<std::string> names;
        Collect(0, leadsToEnd, wanted, names, cuts);
        return cuts;
    }

    // The furthest position that names from the start reach; the run's end when it can be cut.
    std::size_t Reach() const {
        std::vector<bool> reached(count_ + 1, false);
        reached[0] = true;
        std::size_t furthest = 0;
        for (std::size_t from = 0; from < count_; ++from) {
            if (!reached[from]) continue;
            furthest = from;
            for (std::size_t to = from + 1; to <= count_; ++to)
                if (isName_[from][to]) reached[to] = true;
        }
        return reached[count_] ? count_ : furthest;
    }

    std::size_t Count() const { return count_; }
    const TypedWord& Word(std::size_t index) const { return words_[first_ + index]; }

private:
    void Collect(std::size_t from, const std::vector<bool>& leadsToEnd, std::size_t wanted,
                 std::vector<std::string>& names,
                 std::vector<std::vector<std::string>>& cuts) const {
        if (cuts.size() >= wanted) return;
        if (from == count_) {
            cuts.push_back(names);
            return;
        }
        for (std::size_t to = from + 1; to <= count_; ++to) {
            if (!isName_[from][to] || !leadsToEnd[to]) continue;
            names.push_back(Text(from, to));
            Collect(to, leadsToEnd, wanted, names, cuts);
            names.pop_back();
        }
    }

    const std::string& line_;
    const std::vector<TypedWord>& words_;
    std::size_t first_;
    std::size_t count_;
    std::vector<std::vector<bool>> isName_;  // [from][to]: the words [from, to) are a name
};

// Reads one run into `reading`; false when it leaves the reading Unknown or Ambiguous.
bool ReadRun(const UnquotedRun& run, NameReading& reading) {
    std::vector<std::vector<std::string>> cuts = run.Cuts(kReadingsShown);
    if (cuts.size() == 1) {
        reading.names.insert(reading.names.end(), cuts[0].begin(), cuts[0].end());
        return true;
    }
    const std::size_t count = run.Count();
    if (cuts.empty()) {
        std::size_t stuck = run.Reach();
        reading.outcome = NameReading::Outcome::Unknown;
        reading.unknown = run.Word(stuck).text;
        if (count - stuck > 1)
            reading.quotedLine = run.LineWith(stuck, count, Quoted(run.Text(stuck, count)));
        return false;
    }
    reading.outcome = NameReading::Outcome::Ambiguous;
    reading.ambiguousWords = run.Text(0, count);
    reading.oneWay = run.LineWith(0, count, QuotedNames(cuts[0]));
    reading.otherWay = run.LineWith(0, count, QuotedNames(cuts[1]));
    return false;
}

}  // namespace

bool SplitTypedWords(const std::string& arguments, std::vector<TypedWord>& words) {
    words.clear();
    std::size_t at = 0;
    TypedWord word;
    bool unclosed = false;
    while (NextWord(arguments, at, word, unclosed)) words.push_back(word);
    if (unclosed) ShowUnclosedQuote();
    return !unclosed;
}

bool ReadNames(const std::string& arguments, const NameTest& isName, NameReading& reading) {
    reading = NameReading{};
    std::vector<TypedWord> words;
    if (!SplitTypedWords(arguments, words)) return false;
    std::size_t at = 0;
    while (at < words.size()) {
        if (words[at].quoted) {
            reading.names.push_back(words[at++].text);
            continue;
        }
        std::size_t end = at;
        while (end < words.size() && !words[end].quoted) ++end;
        if (!ReadRun(UnquotedRun(arguments, words, at, end, isName), reading)) return true;
        at = end;
    }
    return true;
}

bool ReadFirstName(const std::string& arguments, const NameTest& isName, NameReading& reading) {
    reading = NameReading{};
    // Only the leading words matter; the text after the name may hold quotes of its own.
    std::vector<TypedWord> words;
    std::size_t at = 0;
    TypedWord word;
    bool unclosed = false;
    while (NextWord(arguments, at, word, unclosed)) {
        if (word.quoted && !words.empty()) break;
        words.push_back(word);
        if (word.quoted) break;
    }
    if (words.empty()) {
        if (!unclosed) return true;
        ShowUnclosedQuote();
        return false;
    }
    if (words[0].quoted) {
        reading.names.push_back(words[0].text);
        reading.rest = RestAfter(arguments, words[0].end);
        return true;
    }
    std::vector<std::size_t> ends;  // the runs of leading words that are names, by their end
    for (std::size_t to = 1; to <= words.size() && ends.size() < kReadingsShown; ++to)
        if (isName(SpanText(arguments, words, 0, to))) ends.push_back(to);
    if (ends.empty()) {
        reading.outcome = NameReading::Outcome::Unknown;
        reading.unknown = words[0].text;
        reading.rest = RestAfter(arguments, words[0].end);
        return true;
    }
    if (ends.size() > 1) {
        reading.outcome = NameReading::Outcome::Ambiguous;
        reading.ambiguousWords = SpanText(arguments, words, 0, ends[1]);
        auto quotedUpTo = [&](std::size_t end) {
            return LineWithSpan(arguments, words, 0, end,
                                Quoted(SpanText(arguments, words, 0, end)));
        };
        reading.oneWay = quotedUpTo(ends[0]);
        reading.otherWay = quotedUpTo(ends[1]);
        return true;
    }
    reading.names.push_back(SpanText(arguments, words, 0, ends[0]));
    reading.rest = RestAfter(arguments, words[ends[0] - 1].end);
    return true;
}

std::string QuotedNames(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : " ") + Quoted(name);
    return line;
}

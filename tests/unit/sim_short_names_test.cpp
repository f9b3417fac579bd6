// The 8.3 names of a listing: the namer that remembers each stem's next free "~N" gives exactly
// the names of the search that tried ~1, ~2, ... for every name, whatever the names and their
// order, and names many names of one stem without trying every earlier number again.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "sim/short_names.h"

namespace {

// The search the namer replaced, kept as it was: the cleaned name when nothing but the case
// changed and it is free, else the first free "~N" from 1.
class SearchFromOne {
public:
    std::string NameFor(const std::string& longName) {
        size_t dot = longName.rfind('.');
        bool hasExtension = dot != std::string::npos && dot != 0;
        bool changed = false;
        std::string base = Clean(hasExtension ? longName.substr(0, dot) : longName, &changed);
        std::string extension = Clean(hasExtension ? longName.substr(dot + 1) : "", &changed);
        if (base.empty()) {
            base = "_";
            changed = true;
        }
        if (extension.size() > 3) {
            extension.resize(3);
            changed = true;
        }
        if (base.size() > 8) changed = true;
        if (!changed) {
            std::string name = Join(base.substr(0, 8), extension);
            if (taken_.insert(name).second) return name;
        }
        for (int tail = 1; tail <= 999999; ++tail) {
            std::string suffix = "~" + std::to_string(tail);
            std::string name = Join(base.substr(0, 8 - suffix.size()) + suffix, extension);
            if (taken_.insert(name).second) return name;
        }
        return Join(base.substr(0, 8), extension);
    }

private:
    static std::string Clean(const std::string& piece, bool* changed) {
        std::string clean;
        for (char c : piece) {
            if (c == ' ' || c == '.') {
                *changed = true;
            } else if (std::string("+,;=[]").find(c) != std::string::npos) {
                clean += '_';
                *changed = true;
            } else {
                clean += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            }
        }
        return clean;
    }
    static std::string Join(const std::string& base, const std::string& extension) {
        return extension.empty() ? base : base + "." + extension;
    }
    std::set<std::string> taken_;
};

std::vector<std::string> Named(const std::vector<std::string>& longNames) {
    sim::ShortNamer namer;
    std::vector<std::string> names;
    for (const std::string& name : longNames) names.push_back(namer.NameFor(name));
    return names;
}

std::vector<std::string> SearchedFromOne(const std::vector<std::string>& longNames) {
    SearchFromOne search;
    std::vector<std::string> names;
    for (const std::string& name : longNames) names.push_back(search.NameFor(name));
    return names;
}

TEST(SimShortNames, SameAsTheSearchFromOneForMixedStemsInAnyOrder) {
    // Pieces that collide in every way the names can: stems that agree in their first six
    // characters and differ after, names that are already "~N" names and so take a number
    // the search would have handed out, bases of one to nine characters, a number of digits
    // that shortens the stem, extensions cut to three or none, characters replaced or dropped.
    const std::vector<std::string> bases = {
        "Memo Book", "memo book", "MEMOBOOK", "Memo", "MEMOBO~1", "MEMOB~10",
        "MEMO~100",  "Memorial",  "a+b",      "a b",  "A_B~1",    "Long File Name",
        "LONGFI~2",  "x",         "",         ".",    "README",   "Résumé"};
    const std::vector<std::string> extensions = {".txt", ".TXT", ".html", "", ".tar.gz", ".t x"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> longNames;
        const int count = 1 + static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            std::string name = bases[random() % bases.size()];
            if (random() % 2 == 0) name += " " + std::to_string(random() % 30);
            longNames.push_back(name + extensions[random() % extensions.size()]);
        }
        ASSERT_EQ(Named(longNames), SearchedFromOne(longNames)) << "round " << round;
    }
}

TEST(SimShortNames, ManyNamesOfOneStemCountUpAsTheStemShortens) {
    std::vector<std::string> longNames;
    for (int i = 1; i <= 10000; ++i) longNames.push_back("Memo Book " + std::to_string(i) + ".txt");
    std::vector<std::string> names = Named(longNames);
    const std::pair<size_t, const char*> expected[] = {
        {0, "MEMOBO~1.TXT"},  {8, "MEMOBO~9.TXT"},   {9, "MEMOB~10.TXT"},    {98, "MEMOB~99.TXT"},
        {99, "MEMO~100.TXT"}, {999, "MEM~1000.TXT"}, {9998, "MEM~9999.TXT"}, {9999, "ME~10000.TXT"},
    };
    for (const auto& [index, name] : expected) EXPECT_EQ(names[index], name) << index;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    // The old search, which tries every earlier number, agrees where it is quick enough to run.
    longNames.resize(1500);
    EXPECT_EQ(Named(longNames), SearchedFromOne(longNames));
}

TEST(SimShortNames, NamesAlreadyTakenByLiteralTildeNamesAreSkipped) {
    EXPECT_EQ(
        Named({"Memo Book.txt", "MEMOBO~2.TXT", "Memo Boat.txt", "Memo Bolt.txt"}),
        (std::vector<std::string>{"MEMOBO~1.TXT", "MEMOBO~2.TXT", "MEMOBO~3.TXT", "MEMOBO~4.TXT"}));
    // A "~N" name that comes after the numbered one it equals is numbered itself.
    EXPECT_EQ(Named({"Memo Book.txt", "MEMOBO~1.TXT"}),
              (std::vector<std::string>{"MEMOBO~1.TXT", "MEMOBO~2.TXT"}));
}

}  // namespace

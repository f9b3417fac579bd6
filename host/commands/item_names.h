// How a person writes the names of items after a command: blanks separate names, and a name with
// blanks in it is written in double quotes ("My Documents"), or without them when the words can
// be read only one way as names the panel holds (copy My Documents).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One word of a command line: a run of non-blanks, or the text between two double quotes.
struct TypedWord {
    std::string text;  // without its quotes
    bool quoted = false;
    std::size_t begin = 0;  // where it starts in the line, its opening quote included
    std::size_t end = 0;    // just after it, its closing quote included
};

// The words of `arguments`. False with a message when a quote is not closed.
bool SplitTypedWords(const std::string& arguments, std::vector<TypedWord>& words);

// Whether the panel holds an item of this name (UTF-8).
using NameTest = std::function<bool(const std::string& name)>;

// The way the words of a line read as item names. Quoted words are names as they stand; a run of
// unquoted words is cut into names that each pass the test. Where it can be cut more than one way
// or not at all, the reading says so, and how the line is written with quotes instead.
struct NameReading {
    enum class Outcome { Read, Unknown, Ambiguous };
    Outcome outcome = Outcome::Read;
    // Read: the names in order (for a first name, the one name) and, for a first name, the rest of
    // the line after it as written.
    std::vector<std::string> names;
    std::string rest;
    // Unknown: the word where no name starts. When it and the words after it in its run are
    // several, the line with those words quoted as one name (the likely meaning); else empty.
    std::string unknown;
    std::string quotedLine;
    // Ambiguous: the words as typed, and the line written with quotes for two of its readings.
    std::string ambiguousWords;
    std::string oneWay;
    std::string otherWay;
};

// Reads every word of `arguments` as names. False with a message for an unclosed quote.
bool ReadNames(const std::string& arguments, const NameTest& isName, NameReading& reading);

// Reads only the first name of `arguments` and keeps the rest of the line as written (a name,
// then a text): a quoted first word, or the one run of leading unquoted words that is a name.
// False with a message when the first word's quote is not closed.
bool ReadFirstName(const std::string& arguments, const NameTest& isName, NameReading& reading);

// `names` as they would be typed without doubt: each in double quotes, one blank between.
std::string QuotedNames(const std::vector<std::string>& names);

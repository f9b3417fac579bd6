// Which entry of a PC folder a name means. Windows finds "Readme.TXT" when the disk holds
// "readme.txt"; so does wine, and so do we for the ASCII letters. Reading the whole folder for
// every name that is not on disk as spelt (and every new name is such a name: a copy's target)
// made n copies into one folder cost n^2; instead each folder's names are indexed at its first
// such question, and kept true by the kernel's report of every change made to the folder since
// (FolderWatch), by this process or any other. Where the kernel reports nothing, a folder's index
// holds only while the folder's change time is the one it was read at.
//
// Folders are known by their identity on disk (device and inode), not by their path, so that a
// folder renamed, or reached through a link, keeps its names, and a folder made anew where
// another was is read anew. Safe for use from several threads.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

// The name of the entry of `folder` that `name` (UTF-8) means: `name` itself when the folder
// holds it so spelt; else the first entry in the folder's own order whose name is the same but
// for the case of ASCII letters; else `name`, as a new file would be called. `facts` is the
// folder's status, read by the caller just before.
std::string SpellingInPcFolder(const std::string& folder, const struct stat& facts,
                               const std::string& name);

// The same where the index already holds the folder that the path `folder` last led to, and the
// path still leads there: one look at the folder answers, and none at the name. Nothing
// otherwise; the name is then best looked for as spelt first.
std::optional<std::string> SpellingInIndexedPcFolder(const std::string& folder,
                                                     const std::string& name);

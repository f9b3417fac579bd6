// F7 on a file panel of the PC, as Far makes the folder typed in its box: the quotes Far takes
// off a name removed (Windows allows none in a name, so they can only be the typist's), the
// blanks at the end dropped as Windows drops them, and the folders on the way made too ("a\b"
// makes a, then a\b).
#pragma once

#include <filesystem>
#include <string>

// The name (UTF-8) as the folder will be made from it; empty when nothing is left to make.
std::string FolderNameAsTyped(const std::string& typed);

// Makes the folder `typed` names inside `in`. `first` is the name of the folder made (or reached)
// directly in `in`, where Far puts the cursor. False with the reason, in the host's language or
// the system's, when the folder exists already or cannot be made.
bool MakePcFolder(const std::filesystem::path& in, const std::string& typed, std::string& first,
                  std::string& error);

// A folder made for one run of the host, under a name no other run can be given: two hosts
// started at once, or one started beside an old run's leftover, never meet in one folder.
#pragma once

#include <filesystem>
#include <string>

// `prefix` and six characters, made in `base` (mkdtemp; on Windows CreateDirectory, which fails
// on a name that exists, is tried with new names until it makes one). Empty, with a message, when
// no folder can be made there.
std::filesystem::path MakeFreshFolder(const std::filesystem::path& base, const std::string& prefix,
                                      std::string* error);

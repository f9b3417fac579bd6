// F8 on the PC side: after the first question, Far asks again before it deletes a folder that
// holds anything ("The following folder will be deleted:"), with Delete, All (no more asking in
// this deletion), Skip and Cancel; Esc is Cancel.
#pragma once

#include <filesystem>
#include <string>

#include "host/full_screen/full_screen_state.h"

enum class FolderAnswer { Delete, Skip, Cancel };

// `folder` is asked about only when it is a folder with something in it and `all` is not set;
// All sets `all`. `shown`: the folder's path as the box names it (UTF-8).
FolderAnswer AskBeforeFullFolder(FullScreen& screen, const std::filesystem::path& folder,
                                 const std::string& shown, bool& all);

// Windows reports no changes through this watch: an index of a folder there holds while the
// folder's time does, as it did before there was a watch.
#include "platform/folder_watch.h"

FolderWatch::FolderWatch() : descriptor_(-1) {}

FolderWatch::~FolderWatch() = default;

int FolderWatch::Add(const std::string&, Reports) {
    return -1;
}

void FolderWatch::Remove(int) {}

bool FolderWatch::Collect(std::vector<FolderEvent>&) {
    return true;
}

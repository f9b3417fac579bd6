// On Windows a PC path is the native path: both conversions leave it as it is.
#include "platform/pc_path.h"

std::string NativePathFromPc(const std::string& pcPath) { return pcPath; }

std::string PcPathFromNative(const std::string& nativePath) { return nativePath; }

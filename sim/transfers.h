// The four transfer operations between native paths, with the server's rules for targets,
// overwriting, cancellation and moves.
//
// A cancelled or failed call removes the file it was writing; in a directory operation the
// folders it made and the files it completed before stay, as a copy that stopped halfway
// would leave them. A move deletes its source only once every byte has arrived and the sizes
// agree: a cancelled or failed move leaves its whole source in place.
#pragma once

#include <filesystem>
#include <string>

#include "sim/transfer_run.h"

namespace sim {

// `targetFile` is the full path of the new file.
HRESULT CopyFileTo(const TransferEnvironment& environment, const std::filesystem::path& source,
                   const std::filesystem::path& targetFile, bool overwrite);

// The file keeps its name inside `receivingFolder`.
HRESULT MoveFileInto(const TransferEnvironment& environment, const std::filesystem::path& source,
                     const std::filesystem::path& receivingFolder, bool overwrite);

// The folder keeps its name inside `receivingFolder`; with `overwrite` an existing folder of that
// name takes the copied files in, replacing files of the same names. `ansiSourceText` is the
// source as the caller named it, from which the names announced for each file are made.
HRESULT CopyFolderInto(const TransferEnvironment& environment, const std::filesystem::path& source,
                       const std::filesystem::path& receivingFolder, bool overwrite,
                       const std::string& ansiSourceText);

HRESULT MoveFolderInto(const TransferEnvironment& environment, const std::filesystem::path& source,
                       const std::filesystem::path& receivingFolder, bool overwrite,
                       const std::string& ansiSourceText);

}  // namespace sim

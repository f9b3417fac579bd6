// The PC side: the folder that Far's other panel would show beside the plug-in's. Copies from the
// device land in it, files put on the device come from it, and it is the process's current
// directory whenever the plug-in is called, as Far keeps the active file panel's folder current.
#pragma once

#include <filesystem>
#include <string>

class PcSide {
public:
    PcSide() = default;
    PcSide(const PcSide&) = delete;
    PcSide& operator=(const PcSide&) = delete;
    // Removes the fresh folder with all it holds, unless it is to be kept.
    ~PcSide();

    // `folder` as given on the command line, used as it is; or, when it is empty, a fresh folder
    // made for this run in the system's temporary folder, which goes with the side unless
    // `keepFresh`. False with a message when the folder cannot be used.
    bool Start(const std::string& folder, bool keepFresh, std::string* error);

    const std::filesystem::path& Folder() const { return folder_; }
    bool MadeFresh() const { return !fresh_.empty(); }
    bool KeepsFresh() const { return keepFresh_; }
    // "Z:\tmp\pc" (ANSI), as GetCurrentDirectory gives it.
    const std::string& PcForm() const { return pcForm_; }
    // The same in the OEM code page, as Far hands paths to a plug-in.
    std::string OemForm() const;

    // Makes the folder the current directory again (SetCurrentDirectoryA with its PC form).
    bool EnterFolder() const;
    // Moves the side to another folder: relative to the current one, or absolute.
    bool ChangeFolder(const std::filesystem::path& to, std::string* error);

private:
    bool Use(const std::filesystem::path& folder, std::string* error);

    std::filesystem::path folder_;
    std::string pcForm_;
    // The folder made for this run, also after a `pc cd` has left it.
    std::filesystem::path fresh_;
    bool keepFresh_ = false;
};

// "FTMP" and eight characters with a dot, upper case, in `root`, made without a trailing
// backslash, as Far makes the folder a viewed or edited file is fetched into. Empty when no
// folder can be made.
std::filesystem::path MakeFarTempFolder(const std::filesystem::path& root);

// The system's folder for temporary files: GetTempPath on Windows, $TMPDIR or /tmp elsewhere.
std::filesystem::path SystemTempFolder();

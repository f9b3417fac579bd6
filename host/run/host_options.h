// trellon-host's command line.
#pragma once

#include <string>

struct HostOptions {
    std::string module;         // the plug-in module, a native path
    std::string device;         // the simulated device's folder
    std::string language;       // empty: the locale's (Russian under a Russian one, else English)
    std::string session;        // empty: interactive
    std::string pcDirectory;    // empty: a fresh temporary folder
    std::string tempDirectory;  // where F3 and F4 fetch files; empty: the system's
    std::string fileTime;       // seconds since 1970 for the files the host writes; empty: now
    std::string traceFile;      // where the plug-in traces the server's calls; empty: no trace
    bool systemServer = false;
    // The fresh PC folder (made when there is no --pc-dir) stays when the host ends.
    bool keepPcDirectory = false;
    // Far's two panels on the whole terminal in place of typed commands (Linux only for now).
    bool fullScreen = false;
};

// False with a message for a bad command line; `help` is set for --help.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, bool& help, std::string& error);

extern const char kHostUsage[];

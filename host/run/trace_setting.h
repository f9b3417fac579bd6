// The plug-in's trace setting as Far keeps a plug-in's settings: the text value TraceFile in
// HKEY_CURRENT_USER\<root key>\Trellon. Written before the plug-in starts, removed again when the
// host ends (under wine the registry outlives the run).
#pragma once

#include <string>

class TraceSetting {
public:
    TraceSetting() = default;
    TraceSetting(const TraceSetting&) = delete;
    TraceSetting& operator=(const TraceSetting&) = delete;
    ~TraceSetting() { Remove(); }

    // Sets TraceFile to `pcPath` below `rootKey`, making the keys that are missing. False with a
    // message when the registry refuses.
    bool Write(const std::string& rootKey, const std::string& pcPath, std::string* error);
    // Takes the value away, and every key that Write made.
    void Remove();

private:
    std::string settingsKey_;   // empty while nothing is written
    std::string firstMadeKey_;  // the highest key Write made; empty when none
};

// A root key of this process's own, "Software\Trellon Host\<process id>\Plugins": runs that
// share a wine prefix do not see each other's setting, and one that is stopped before it can tidy
// up leaves nothing that a later run would read.
std::string RunRootKey();

// The folder names of a panel's last listing, kept so that entering one of them reaches the
// folder the server listed, by the server's own spelling, without asking the device first.
#pragma once

#include <cstddef>
#include <string>

struct ListedFolders {
    // The device folder (ANSI, as the server spells it) the names were listed in.
    std::string ListedIn;
    // Each folder's name as shown (OEM) and as the server spells it (ANSI), one after the
    // other, each terminated: one string for the whole listing.
    std::string Names;

    // Starts a new listing in `listedIn`; its names are added one by one.
    void Clear(const char* listedIn);
    // Without memory for every name, none are trusted: each folder is then listed first.
    void Forget();
    // `shown` must be terminated at `shownLength`; `exact` need not be.
    void Add(const char* shown, size_t shownLength, const char* exact, size_t exactLength);
    // The exact name of the first folder listed in `folder` that shows as `shown`, or null.
    const char* ExactNameOf(const char* folder, const char* shown) const;
};

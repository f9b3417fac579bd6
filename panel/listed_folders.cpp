#include "panel/listed_folders.h"

#include <cstddef>
#include <cstring>
#include <new>

void ListedFolders::Clear(const char* listedIn) {
    Names.clear();
    try {
        ListedIn = listedIn;
    } catch (const std::bad_alloc&) {
        Forget();
    }
}

void ListedFolders::Forget() {
    ListedIn.clear();
    Names.clear();
}

void ListedFolders::Add(const char* shown, size_t shownLength, const char* exact,
                        size_t exactLength) {
    // The shown name is terminated where it stands: it goes over with its terminator.
    Names.append(shown, shownLength + 1).append(exact, exactLength).push_back('\0');
}

const char* ListedFolders::ExactNameOf(const char* folder, const char* shown) const {
    if (ListedIn != folder) return nullptr;
    // Two folders may show alike ("Ànna" and "Anna" both as "Anna" in code page 437); Far hands
    // over only the shown name, and the first one listed is taken.
    for (size_t at = 0; at < Names.size();) {
        const char* name = Names.c_str() + at;
        size_t shownLength = std::strlen(name);
        const char* exact = name + shownLength + 1;
        if (std::strcmp(name, shown) == 0) return exact;
        at += shownLength + 1 + std::strlen(exact) + 1;
    }
    return nullptr;
}

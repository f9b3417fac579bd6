// Far unloads a plug-in that lets a C++ exception out of an entry point, and the server that
// calls the progress sink is no C++ at all. Every entry point and every method of the sink runs
// its body through here, so that nothing thrown ever crosses: the call ends with `fallback`,
// which each entry point chooses so that nothing is lost.
#pragma once

#include <utility>

template <typename Result, typename Body>
Result CallWithinBoundary(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <typename Body>
void CallWithinBoundary(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

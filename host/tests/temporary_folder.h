// A folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

struct TemporaryFolder {
    TemporaryFolder() {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0;; ++attempt) {
            std::filesystem::path candidate =
                base / ("trellon-host-test-" + std::to_string(std::rand()) + "-" +
                        std::to_string(attempt));
            if (std::filesystem::create_directory(candidate)) {
                path = candidate.string();
                return;
            }
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // A PC side made its folder the current directory, as Far does: the process leaves it
        // first, so that a later test does not stand in a folder that is gone.
        const std::filesystem::path current = std::filesystem::current_path(ignored);
        const std::string inside = current.string();
        if (inside.compare(0, path.size(), path) == 0)
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

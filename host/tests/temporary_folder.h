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
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

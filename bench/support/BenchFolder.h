/*
 * Creates a uniquely named temporary folder and makes it the current one, so that relative file
 * names land in it. The destructor goes back to the earlier folder and deletes the temporary one
 * with its contents. The current folder belongs to the whole process, so objects whose lives
 * overlap must end in reverse order.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// A fresh temporary working folder for the life of the object, removed
// afterwards, so that benchmarks never touch a player's game folder.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quintelle-bench-XXXXXX").string();
        // mkdtemp replaces the X letters in place, so pattern holds the real name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error("mkdtemp",
                                                    std::make_error_code(std::errc::io_error));
        }
        Path = pattern;
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        // Leaves the folder before deleting it; the error_code overloads report failures without
        // throwing from the destructor.
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    static void Write(const std::string& name, std::string_view bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path Path;

private:
    std::filesystem::path Previous;
};

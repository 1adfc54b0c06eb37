/*
 * Path and file helpers over std::filesystem and C stdio that report trouble through their return
 * values: an empty optional, false, or the system's error text.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tarvolin {

namespace fs = std::filesystem;

std::optional<std::string> executable_path() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) {
        return std::nullopt;
    }
    return path.string();
}

std::optional<std::string> parent_folder(const std::string& path) {
    // A bare name such as "game" has no parent and gives nullopt, not "."; "/opt/game" gives
    // "/opt".
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) {
        return std::nullopt;
    }
    return parent.string();
}

std::string join_path(const std::string& folder, const std::string& name) {
    // An absolute `name` replaces `folder` entirely, as the path operator defines.
    return (fs::path(folder) / name).string();
}

bool is_regular_file(const std::string& path) {
    std::error_code error;
    // A missing path or a failed lookup counts as false; symlinks are followed.
    return fs::is_regular_file(path, error);
}

std::expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path) {
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Cleared so that a read error which sets no errno falls back to EIO below, not to a stale
    // value.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::unexpected(std::string(std::strerror(errno)));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means end or error; a file of exactly 64 KiB needs a second, empty read to
        // end.
        if (got < sizeof chunk) {
            if (std::ferror(file.get())) {
                // Reading a folder lands here: fopen succeeds on Linux, fread fails with EISDIR.
                return std::unexpected(std::string(std::strerror(errno != 0 ? errno : EIO)));
            }
            break;
        }
    }
    return bytes;
}

}  // namespace tarvolin

#include "picture/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvolin {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// Windows has its own (files_windows.cpp).
std::optional<std::string> executable_path() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) {
        return std::nullopt;
    }
    return path.string();
}

int open_for_reading(const std::string& path) {
    // Without blocking: a pipe put where a picture belongs would otherwise hang the start-up.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
#endif

std::optional<std::string> parent_folder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) {
        return std::nullopt;
    }
    return parent.string();
}

std::string join_path(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool is_regular_file(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path) {
    // Checked to be an ordinary file before reading: a pipe or a device put where a picture
    // belongs would otherwise hang the start-up or never end.
    const int descriptor = open_for_reading(path);
    if (descriptor < 0) {
        return unexpected(std::string(std::strerror(errno)));
    }
    struct DescriptorCloser {
        int descriptor;
        ~DescriptorCloser() { ::close(descriptor); }
    } closer{descriptor};

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return unexpected(std::string(std::strerror(errno)));
    }
    if (S_ISDIR(status.st_mode)) {
        return unexpected(std::string(std::strerror(EISDIR)));
    }
    if (!S_ISREG(status.st_mode)) {
        return unexpected(std::string("not a regular file"));
    }

    std::vector<std::uint8_t> bytes;
    if (status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return unexpected(std::string(std::strerror(errno)));
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

}  // namespace tarvolin

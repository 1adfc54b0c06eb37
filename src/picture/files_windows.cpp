// The file operations that Windows does its own way: where the program is, and opening a file by
// a name that may hold any character. Paths pass through std::filesystem both ways, so a name
// found here is read back by the same conversion that std::filesystem uses everywhere else.
#include "picture/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarvolin {

std::optional<std::string> executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);  // cut short: ask again with more room
    }
    try {
        return std::filesystem::path(buffer).string();
    } catch (const std::system_error&) {
        return std::nullopt;  // a name the narrow strings cannot hold
    }
}

int open_for_reading(const std::string& path) {
    try {
        // Binary: text mode would turn the pictures' CR LF bytes into LF.
        return ::_wopen(std::filesystem::path(path).c_str(), _O_RDONLY | _O_BINARY);
    } catch (const std::system_error&) {
        errno = EINVAL;
        return -1;
    }
}

}  // namespace tarvolin

#pragma once

#include <string>

namespace tarvolin::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace tarvolin::testing

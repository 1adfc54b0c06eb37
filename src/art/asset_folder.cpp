#include "art/asset_folder.h"

#include "art/project_folder.h"
#include "picture/files.h"

namespace tarvolin {

namespace {

constexpr const char* kAssetsName = "assets";
// The goose is the one picture every art folder has; its presence marks the folder as ours.
constexpr const char* kMarkerPicture = "goose.png";

}  // namespace

std::vector<std::string> assets_candidates() {
    std::vector<std::string> candidates;
    candidates.emplace_back(kAssetsName);
    // Not knowing where the program lives is no failure: that candidate is simply left out.
    if (const std::optional<std::string> program = executable_path()) {
        if (const std::optional<std::string> folder = parent_folder(*program)) {
            candidates.push_back(join_path(*folder, kAssetsName));
        }
    }
    candidates.push_back(join_path(std::string(project_folder()), kAssetsName));
    return candidates;
}

std::optional<std::string> first_assets_folder(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (is_regular_file(join_path(candidate, kMarkerPicture))) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> find_assets_folder() {
    return first_assets_folder(assets_candidates());
}

}  // namespace tarvolin

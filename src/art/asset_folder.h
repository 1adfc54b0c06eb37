#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvolin {

// The folders that may hold the pictures, in the order they are tried: "assets" in the working
// folder, "assets" beside the program (when the system tells us where it is), and "assets" in
// the project folder the game was built from.
std::vector<std::string> assets_candidates();

// The first candidate that holds an ordinary file "goose.png", or nothing.
std::optional<std::string> first_assets_folder(const std::vector<std::string>& candidates);

// The assets folder of this run, or nothing when no candidate holds the goose.
std::optional<std::string> find_assets_folder();

}  // namespace tarvolin

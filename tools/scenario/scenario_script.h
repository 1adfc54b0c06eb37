#pragma once

#include <expected>
#include <istream>
#include <string>
#include <vector>

#include "sim/frame_input.h"

namespace tarvolin {

// One line of a scenario script.
struct ScenarioCommand {
    enum class Kind { Frames, Print, Autopilot };
    Kind kind = Kind::Frames;
    long count = 1;  // frames to run
    float dt = 0;
    FrameInput input;  // for Frames
    int line = 0;      // where it was written, for messages
};

// The script format, as --help prints it.
extern const char* const kScenarioScriptHelp;

// Reads a whole script, or says which line is wrong and why.
std::expected<std::vector<ScenarioCommand>, std::string> parse_scenario(std::istream& in);

}  // namespace tarvolin

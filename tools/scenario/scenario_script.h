#pragma once

#include <istream>
#include <string>
#include <vector>
#include "common/expected.h"

#include "common/frame_input.h"

namespace tarvolin {

// One line of a scenario script.
struct ScenarioCommand {
    enum class Kind { Frames, Print, Autopilot, Shot };
    Kind kind = Kind::Frames;
    long count = 1;  // frames to run
    float dt = 0;
    FrameInput input;  // for Frames
    int line = 0;      // where it was written, for messages
    std::string path;  // for Shot: the PNG file to write, relative to the current folder
};

// The script format, as --help prints it.
extern const char* const kScenarioScriptHelp;

// True when any command takes a screenshot (only then is a renderer needed).
bool takes_shots(const std::vector<ScenarioCommand>& commands);

// Reads a whole script, or says which line is wrong and why.
expected<std::vector<ScenarioCommand>, std::string> parse_scenario(std::istream& in);

}  // namespace tarvolin

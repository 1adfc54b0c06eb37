/*
 * Turns script text into a list of commands, one line at a time. Each line loses its comment and
 * is split at whitespace; the first word picks the kind, and an index moves past every word that
 * is used, so words left over are an error. The first bad line ends the parse with a message, and
 * the commands read before it are not returned.
 */
#include "scenario_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tarvolin {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header makes this one visible to the runner. The limits and flags named here must be kept in
// step with the parser below.
const char* const kScenarioScriptHelp =
    "Script: plain text, one command per line; '#' starts a comment; blank lines are ignored.\n"
    "  frame DT MOUSE_Y [click] [p] [space]\n"
    "      one frame of DT seconds (0 to 0.05) with the mouse at MOUSE_Y; the flags say what\n"
    "      was pressed during the frame\n"
    "  repeat N DT MOUSE_Y [click] [p] [space]\n"
    "      N identical frames (the flags count as pressed in every one of them)\n"
    "  autopilot N DT\n"
    "      N frames of DT seconds flown by the built-in autopilot (it clicks to start, resume\n"
    "      and restart)\n"
    "  print\n"
    "      print the state now as one JSON object on one line\n"
    "  shot PATH\n"
    "      paint the current frame as the game shows it after that frame's update (1024x640,\n"
    "      with the --assets pictures or the built-in shapes) and write it as a PNG to PATH,\n"
    "      relative to the current folder (no spaces); prints nothing\n";

namespace {
// The same limit is spelled out in the help and in the DT message. Reading "0.05" gives the same
// float as this literal, so the limit itself is accepted.
constexpr float kLongestFrame = 0.05f;
// Bounds N for repeat and autopilot, and fits in a 32-bit long.
constexpr long kMostFrames = 100'000'000;

// Accepts only a word that is a number from end to end, so "1.5s" fails. from_chars also reads
// "inf" and "nan", which is why isfinite is needed. The value may already be changed when this
// returns false, so callers must give up on the line.
bool read_float(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Zero is allowed and makes a command that runs no frames.
bool read_count(const std::string& word, long& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0 && value <= kMostFrames;
}

// Has the same form as the prefix run_scenario puts before shot errors, so messages read alike
// whether the parse or the run failed.
std::string at_line(int line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}
}  // namespace

bool takes_shots(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& command : commands) {
        if (command.kind == ScenarioCommand::Kind::Shot) {
            return true;
        }
    }
    return false;
}

expected<std::vector<ScenarioCommand>, std::string> parse_scenario(std::istream& in) {
    std::vector<ScenarioCommand> commands;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so the numbers match those of a text
        // editor.
        ++line;
        // The cut is made at the first '#' wherever it stands, even inside a word, so a shot path
        // cannot contain one.
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        // Splitting on whitespace also drops a carriage return at the end of a line, so scripts
        // with Windows line ends parse the same.
        std::istringstream words_in(text);
        std::vector<std::string> words;
        for (std::string word; words_in >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        ScenarioCommand command;
        command.line = line;
        const std::string& verb = words[0];
        // Index of the first word not yet used; each branch must move it past what it reads,
        // because the check after the branches relies on it.
        std::size_t next = 1;
        if (verb == "print") {
            command.kind = ScenarioCommand::Kind::Print;
            command.count = 0;
        } else if (verb == "shot") {
            command.kind = ScenarioCommand::Kind::Shot;
            command.count = 0;
            if (words.size() < 2) {
                return unexpected(at_line(line, "shot needs a file PATH"));
            }
            command.path = words[1];
            next = 2;
        } else if (verb == "frame" || verb == "repeat" || verb == "autopilot") {
            // A frame is a repeat whose count keeps its default of 1. In "repeat 3 0.02 300 click"
            // the count is word 1, DT word 2, MOUSE_Y word 3, and flags start at word 4; without a
            // count everything moves one place forward.
            command.kind = verb == "autopilot" ? ScenarioCommand::Kind::Autopilot
                                               : ScenarioCommand::Kind::Frames;
            if (verb != "frame") {
                if (words.size() < 2 || !read_count(words[1], command.count)) {
                    return unexpected(at_line(line, verb + " needs a frame count N"));
                }
                next = 2;
            }
            if (words.size() <= next || !read_float(words[next], command.dt) || command.dt < 0 ||
                command.dt > kLongestFrame) {
                return unexpected(at_line(line, "DT must be a number from 0 to 0.05"));
            }
            ++next;
            // The autopilot makes its own input, so in "autopilot 10 0.02 300" the last word stays
            // unused and is refused below.
            if (command.kind == ScenarioCommand::Kind::Frames) {
                if (words.size() <= next || !read_float(words[next], command.input.steer_y)) {
                    return unexpected(at_line(line, "MOUSE_Y must be a number"));
                }
                ++next;
                // Flags may come in any order, and repeating one changes nothing.
                for (; next < words.size(); ++next) {
                    const std::string& flag = words[next];
                    if (flag == "click") {
                        command.input.click = true;
                    } else if (flag == "p" || flag == "space") {
                        command.input.pause = true;  // both keys ask for the same pause
                    } else {
                        return unexpected(at_line(line, "unknown flag '" + flag + "'"));
                    }
                }
            }
        } else {
            return unexpected(at_line(line, "unknown command '" + verb + "'"));
        }
        if (next < words.size()) {
            return unexpected(at_line(line, "unexpected '" + words[next] + "'"));
        }
        commands.push_back(command);
    }
    return commands;
}

}  // namespace tarvolin

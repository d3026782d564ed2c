// The scurry command: parses the command line, puts the stores in place, loads the game and runs
// it in a window, or headless when asked to or when there is no display.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace scurry {

class GameSetup;

/// Runs the command with `argv[1..]`; returns the exit status: 0, or 2 after one line on stderr
/// for a bad argument or a bad file.
int RunApp(int argc, char** argv, GameSetup& game);

/// The same with the arguments after the program name; help, the version and the no-display
/// notice go to `out`, errors to `err`, and what happens in the game to the engine's log.
int RunApp(const std::vector<std::string>& args, GameSetup& game, std::ostream& out,
           std::ostream& err);

}  // namespace scurry

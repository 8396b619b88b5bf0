#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Orchardine
{

// The level authors' command line: `check` loads the level database as the game does and reports
// every problem of its levels, the database and the tutorial levels; `stats` prints each level's
// size, layers, sets, kinds and difficulty; `adjust-difficulty` runs the difficulty authoring
// operation and writes the levels back.
class LevelsTool
{
public:
    // Returns the exit code: 0 success, 1 problems found, 2 a bad command line or unreadable data.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    static const char* Usage();
};

} // namespace Orchardine

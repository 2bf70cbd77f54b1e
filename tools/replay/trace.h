// One JSON line of game state per pass: the regression contract of the replay tool.
#pragma once

#include <string>
#include <vector>

#include "game.h"
#include "headless.h"

// Appends the trace line of pass `pass` (with its newline) to `out`.
void AppendTraceLine(std::string& out, int pass, const Game& g,
                     const std::vector<headless::Text>& texts,
                     const std::vector<std::string>& sounds);

// The first two bytes of "highscore.dat" (little-endian); -1 when it is missing.
int HighScoreFileValue();

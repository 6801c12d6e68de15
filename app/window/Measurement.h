// The measurement mode: how long the scene's frames take against the bare cost of showing the
// window, on the same window in the same run, vertical sync off. The window is only cleared and
// shown `frames` times (the bare loop), and the world plays `frames` frames (fixed 1/60 s steps,
// drawn); the two loops take turns in ten rounds, after a few frames of each that are not
// counted. Frames are drawn and shown on the drawing thread while the next one is made, so a
// frame's time is the main loop's, from one frame's start to the next's. Prints both medians,
// their ratio, what the scene drew and the resident memory to standard output. The scene may first
// play `startSeconds` of game time, drawn but not timed, so that it is measured as it is by then.
#pragma once

#include <vector>

namespace eng {
class World;
}

namespace app {

class GameWindow;

// The program's exit code.
int Measure(eng::World& world, GameWindow& window, int frames, double startSeconds = 0);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace app

// The measurement mode: how long the scene's frames take against the bare cost of showing the
// window, on the same window in the same run, vertical sync off. First the window is only
// cleared and shown `frames` times, then the world plays `frames` frames (fixed 1/60 s steps,
// drawn), each loop after a few frames that are not counted. A frame is timed from its start to
// the end of its buffer swap. Prints both medians, their ratio, what the scene drew and the
// resident memory to standard output.
#pragma once

#include <vector>

namespace eng {
class World;
}

namespace app {

class GameWindow;

// The program's exit code.
int Measure(eng::World& world, GameWindow& window, int frames);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace app

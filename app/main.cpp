#include <malloc.h>

#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
  // One allocator heap for every thread: the threads that make sounds and the atlas at start-up,
  // the renderer's and the driver's would otherwise each keep a heap of their own, mostly free,
  // several megabytes in all; the threads hardly allocate at once, so sharing costs no time.
  mallopt(M_ARENA_MAX, 1);
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunProgram(argc > 0 ? argv[0] : "supermarket", args);
}

#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/HeapMemory.h"

int main(int argc, char** argv) {
  // The sound, atlas, renderer and driver threads share one heap; they hardly allocate at once,
  // so sharing costs no time and saves the megabytes their own heaps would keep.
  eng::UseOneHeap();
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunProgram(argc > 0 ? argv[0] : "supermarket", args);
}

// The game process's memory as the system counts it (Linux /proc), for the measurement mode and
// the peak reported when the program ends.
#pragma once

#include <cstddef>

namespace app {

struct ProcessMemory {
  size_t residentBytes = 0;
  size_t peakResidentBytes = 0;
};

// Zeros where the system does not tell.
ProcessMemory ReadProcessMemory();

double Megabytes(size_t bytes);

}  // namespace app

#include "app/window/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

ProcessMemory ReadProcessMemory() {
  ProcessMemory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    size_t kilobytes = 0;
    fields >> key >> kilobytes;
    // The file counts in kB: 2048 becomes 2097152 bytes.
    if (key == "VmRSS:") memory.residentBytes = kilobytes * 1024;
    if (key == "VmHWM:") memory.peakResidentBytes = kilobytes * 1024;
  }
  return memory;
}

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace app

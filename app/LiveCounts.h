// What a running game holds: objects, tweens, routines, listeners and resident memory, read the
// same way at the same moment of every level, so a long session can be checked for growth.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace app {

struct LiveCounts {
  int objects = 0;
  int tweens = 0;
  int routines = 0;
  long listeners = 0;
  long residentKb = 0;

  static LiveCounts Of(eng::World& world);
  // "objects 2110, tweens 12, routines 30, listeners 410, resident 38112 kB"
  std::string Describe() const;
};

}  // namespace app

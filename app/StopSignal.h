// Ctrl-C and SIGTERM while the game runs (headless or in the window): the first asks the run to
// stop after the current frame, so progress and the analytics batch are written as on any exit;
// a second ends the process at once, for a frame that never ends.
#pragma once

namespace app {

class StopSignal {
 public:
  // Takes over SIGINT and SIGTERM until destroyed. Made before the window, so the window library
  // leaves them to it.
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // A first signal came since this was made.
  static bool Requested();
};

}  // namespace app

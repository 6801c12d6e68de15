// Engine subsystems that take part in the frame (input, tweens, rendering, ...) implement the
// phases they need and register with the world.
#pragma once

namespace eng {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnInput() {}        // 1. before Start and Update
  virtual void OnAfterUpdate() {}  // 4. after routines and delayed calls
  virtual void OnRender() {}       // 6. after LateUpdate
  virtual void OnFrameEnd() {}     // 8. after end-of-frame routines, before destruction
};

}  // namespace eng

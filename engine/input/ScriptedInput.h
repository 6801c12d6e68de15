// Input played from a script, for tests and the autoplay bot: a queue of frames, each holding
// the device events of one frame. Every action takes the next frame after everything queued
// before it, unless `SameFrame()` joins it to the previous action. The events go through the
// same input state as a real device's, so game code cannot tell the difference.
//
//   auto& script = world.Service<eng::Input>().AddSource<eng::ScriptedInput>();
//   script.Tap({960, 540}).Wait(10).Drag({100, 100}, {600, 400}, 20).KeyPress(eng::Key::Space);
//
// The pointer actions (Press, MoveTo, Release, Tap, Drag) use a finger (id 0) by default, like
// a phone, or the mouse.
#pragma once

#include <deque>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class ScriptedInput : public InputSource {
 public:
  enum class Device { Touch, Mouse };

  explicit ScriptedInput(Device device = Device::Touch) : device_(device) {}

  ScriptedInput& Press(Vec2 at);
  ScriptedInput& MoveTo(Vec2 to);
  ScriptedInput& Release();
  // Down this frame, up the next.
  ScriptedInput& Tap(Vec2 at);
  // Down at `from`, then `moveFrames` (at least 1) evenly spaced moves ending at `to`, then up.
  ScriptedInput& Drag(Vec2 from, Vec2 to, int moveFrames);

  // Explicit fingers, for several touches at once.
  ScriptedInput& TouchBegin(int finger, Vec2 at);
  ScriptedInput& TouchMove(int finger, Vec2 to);
  ScriptedInput& TouchEnd(int finger);
  ScriptedInput& TouchCancel(int finger);

  ScriptedInput& KeyDown(Key key);
  ScriptedInput& KeyUp(Key key);
  // Down, held for `holdFrames` frames in all, then up.
  ScriptedInput& KeyPress(Key key, int holdFrames = 1);
  // The stick keeps its direction until set again.
  ScriptedInput& Stick(Vec2 direction);
  ScriptedInput& ReleaseAll();

  // `frames` frames without events.
  ScriptedInput& Wait(int frames);
  // The next action happens in the same frame as the previous one.
  ScriptedInput& SameFrame();

  bool idle() const { return frames_.empty(); }
  int queuedFrames() const { return static_cast<int>(frames_.size()); }
  void Clear();

  void Poll(std::vector<InputEvent>& events) override;

 private:
  ScriptedInput& Queue(const InputEvent& e);

  Device device_;
  std::deque<std::vector<InputEvent>> frames_;
  bool joinNext_ = false;
};

}  // namespace eng

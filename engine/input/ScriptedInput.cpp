// Scripted input: queues device events frame by frame and hands one frame over per poll.
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace eng {

namespace {

// Builds a list of frames ahead of time and plays back one per Poll. Actions become InputEvents
// that pass through Queue, which opens a new frame or, after SameFrame, extends the last one; Wait
// adds empty frames directly. Compound actions are chains of the simple ones, and the device
// chosen at construction decides whether pointer actions become finger or mouse events.
constexpr int kScriptFinger = 0;

}  // namespace

ScriptedInput& ScriptedInput::Queue(const InputEvent& e) {
  // With nothing queued there is no frame to join, so the event opens one. The flag lasts for one
  // event: SameFrame().Tap(p) joins the press, and the release still gets its own frame.
  if (joinNext_ && !frames_.empty())
    frames_.back().push_back(e);
  else
    frames_.push_back({e});
  joinNext_ = false;
  return *this;
}

ScriptedInput& ScriptedInput::Press(Vec2 at) {
  return Queue(device_ == Device::Touch ? InputEvent::TouchBegin(kScriptFinger, at) : InputEvent::PointerDown(at));
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 to) {
  return Queue(device_ == Device::Touch ? InputEvent::TouchMove(kScriptFinger, to) : InputEvent::PointerMove(to));
}

ScriptedInput& ScriptedInput::Release() {
  return Queue(device_ == Device::Touch ? InputEvent::TouchEnd(kScriptFinger) : InputEvent::PointerUp());
}

ScriptedInput& ScriptedInput::Tap(Vec2 at) { return Press(at).Release(); }

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int moveFrames) {
  const int steps = std::max(moveFrames, 1);
  Press(from);
  // Starts at 1 because Press already covers `from`. With 4 steps from x = 0 to 100 the moves go
  // to 25, 50, 75 and 100, and the whole drag takes 6 frames.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  return Release();
}

ScriptedInput& ScriptedInput::TouchBegin(int finger, Vec2 at) { return Queue(InputEvent::TouchBegin(finger, at)); }
ScriptedInput& ScriptedInput::TouchMove(int finger, Vec2 to) { return Queue(InputEvent::TouchMove(finger, to)); }
ScriptedInput& ScriptedInput::TouchEnd(int finger) { return Queue(InputEvent::TouchEnd(finger)); }
ScriptedInput& ScriptedInput::TouchCancel(int finger) { return Queue(InputEvent::TouchCancel(finger)); }

ScriptedInput& ScriptedInput::KeyDown(Key key) { return Queue(InputEvent::KeyDown(key)); }
ScriptedInput& ScriptedInput::KeyUp(Key key) { return Queue(InputEvent::KeyUp(key)); }

ScriptedInput& ScriptedInput::KeyPress(Key key, int holdFrames) {
  KeyDown(key);
  // A hold of 3 queues the down, two empty frames and the up. For 1 or less no frame is added, and
  // the up follows in the next frame.
  Wait(holdFrames - 1);
  return KeyUp(key);
}

ScriptedInput& ScriptedInput::Stick(Vec2 direction) { return Queue(InputEvent::Stick(direction)); }
ScriptedInput& ScriptedInput::ReleaseAll() { return Queue(InputEvent::ReleaseAll()); }

ScriptedInput& ScriptedInput::Wait(int frames) {
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
  joinNext_ = false;
  return *this;
}

ScriptedInput& ScriptedInput::SameFrame() {
  joinNext_ = true;
  return *this;
}

void ScriptedInput::Clear() {
  frames_.clear();
  joinNext_ = false;
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
  if (frames_.empty()) return;
  // An empty frame adds no events but is still removed below, which is how Wait lets time pass.
  for (const InputEvent& e : frames_.front()) events.push_back(e);
  frames_.pop_front();
}

}  // namespace eng

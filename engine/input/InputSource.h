// What an input device reports, and the interface every device (window events, scripted input
// for tests and the autoplay bot) implements. Positions are in screen pixels with the origin at
// the bottom-left corner and y up, whatever the device's own convention.
#pragma once

#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vec.h"

namespace eng {

struct InputEvent {
  enum class Type {
    PointerDown,  // the primary mouse button went down at `position`
    PointerMove,  // the mouse moved to `position`
    PointerUp,    // the primary mouse button was released
    TouchBegin,   // finger `fingerId` touched the screen at `position`
    TouchMove,    // finger `fingerId` moved to `position`
    TouchEnd,     // finger `fingerId` was lifted
    TouchCancel,  // the system took finger `fingerId` away (a call, a gesture)
    KeyDown,
    KeyUp,
    Stick,        // the on-screen stick now points along `position` (length 0 to 1)
    PadMove,      // a game controller's left stick now points along `position` (x right, y up)
    PadLook,      // its right stick now points along `position`
    ReleaseAll,   // focus lost: every button, finger and key lets go
  };

  Type type = Type::PointerMove;
  Vec2 position;
  int fingerId = 0;
  Key key = Key::None;

  static InputEvent PointerDown(Vec2 at) { return {Type::PointerDown, at, 0, Key::None}; }
  static InputEvent PointerMove(Vec2 to) { return {Type::PointerMove, to, 0, Key::None}; }
  static InputEvent PointerUp() { return {Type::PointerUp, {}, 0, Key::None}; }
  static InputEvent TouchBegin(int finger, Vec2 at) { return {Type::TouchBegin, at, finger, Key::None}; }
  static InputEvent TouchMove(int finger, Vec2 to) { return {Type::TouchMove, to, finger, Key::None}; }
  static InputEvent TouchEnd(int finger) { return {Type::TouchEnd, {}, finger, Key::None}; }
  static InputEvent TouchCancel(int finger) { return {Type::TouchCancel, {}, finger, Key::None}; }
  static InputEvent KeyDown(Key k) { return {Type::KeyDown, {}, 0, k}; }
  static InputEvent KeyUp(Key k) { return {Type::KeyUp, {}, 0, k}; }
  static InputEvent Stick(Vec2 direction) { return {Type::Stick, direction, 0, Key::None}; }
  static InputEvent PadMove(Vec2 direction) { return {Type::PadMove, direction, 0, Key::None}; }
  static InputEvent PadLook(Vec2 direction) { return {Type::PadLook, direction, 0, Key::None}; }
  static InputEvent ReleaseAll() { return {Type::ReleaseAll, {}, 0, Key::None}; }
};

// Sees every event the input state takes in a frame, in order, after all sources were polled
// (the session recorder).
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void OnFrameEvents(const std::vector<InputEvent>& events) = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends, in order, what happened since the last call. Called once at the start of each frame.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace eng

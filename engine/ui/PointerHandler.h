// Pointer events that UI components receive from the event system. A component implements
// the interface (next to eng::Component) and gets the events of presses that hit its object,
// or a child of it without a handler of its own:
//   OnPointerDown   the press began over it
//   OnDrag          the pressing pointer moved (every frame it moves, until release)
//   OnPointerUp     the press ended, wherever the pointer is
//   OnPointerClick  the press ended over the same object it began on
#pragma once

#include "engine/math/Vec.h"

namespace eng {

class GameObject;

struct PointerEventData {
  int pointerId = 0;       // the finger, or Input::kMouseFingerId
  Vec2 position;           // screen pixels, origin bottom-left
  Vec2 delta;              // movement this frame
  Vec2 pressPosition;      // where the press began
  GameObject* hit = nullptr;  // the object hit-tested under `position` (null over no UI)
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace eng

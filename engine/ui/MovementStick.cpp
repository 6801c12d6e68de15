// The movement stick: from a finger's screen point to the knob's place and the input stick.
#include "engine/ui/MovementStick.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace eng {

// Follows the pointer that presses the stick, placing the knob and setting the input stick through
// PointAt until Centre returns both to zero. Drags count only while held_ is set, so after a
// disable in mid-press a new press is needed.
void MovementStick::OnPointerDown(const PointerEventData& data) {
  held_ = true;
  PointAt(data.position);
}

void MovementStick::OnDrag(const PointerEventData& data) {
  if (held_) PointAt(data.position);
}

void MovementStick::OnPointerUp(const PointerEventData&) { Centre(); }

void MovementStick::OnDisable() {
  // EventSystem::Send skips disabled components, so no OnPointerUp would arrive to reset the input
  // stick.
  if (held_) Centre();
}

void MovementStick::PointAt(Vec2 screenPoint) {
  const RectTransform& self = RectTransform::Of(*gameObject());
  const Canvas* canvas = self.canvas();
  if (!canvas || radius <= 0) return;
  RectPlacement placement = self.placement();
  Vec2 local = placement.CanvasToLocal(canvas->ScreenToCanvas(screenPoint)) - placement.localRect().center();
  float length = local.Length();
  // With radius 100, an offset of (300, 400) is 500 long and shrinks to (60, 80), giving direction
  // (0.6, 0.8).
  if (length > radius) local = local * (radius / length);
  if (RectTransform* k = knob.get()) k->anchoredPosition = local;
  Vec2 direction = local / radius;
  // Inside the dead zone the knob still moves, but the input gets zero.
  if (direction.Length() < deadZone) direction = {};
  world().Service<Input>().SetStick(direction);
}

void MovementStick::Centre() {
  held_ = false;
  if (RectTransform* k = knob.get()) k->anchoredPosition = {};
  world().Service<Input>().SetStick({});
}

}  // namespace eng

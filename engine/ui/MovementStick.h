// An on-screen movement stick for touch play. Its object (with an image for the base) takes the
// press; while held, the knob (`knob`, usually a child image) follows the finger within `radius`
// canvas units of the stick's centre, and the input state's stick (Input::SetStick) points along
// the knob's offset, its length the fraction of the radius (full speed at the rim, nothing within
// `deadZone` of the centre). Letting go, or the stick being hidden, centres the knob and stops.
// The press is on UI, so it never turns the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class MovementStick : public Component, public PointerHandler {
 public:
  Ref<RectTransform> knob;
  float radius = 100;
  float deadZone = 0.1f;  // fraction of the radius

  bool held() const { return held_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDisable() override;

 private:
  void PointAt(Vec2 screenPoint);
  void Centre();

  bool held_ = false;
};

}  // namespace eng

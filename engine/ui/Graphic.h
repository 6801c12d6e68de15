// The base of what a canvas draws (images, texts): a colour and whether presses can hit it.
// One graphic per object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Hit-testable: a press over it goes to it (and its handler) rather than to what lies beneath.
  bool raycastTarget = true;

  RectTransform& rectTransform() const;

  void Awake() override;
};

}  // namespace eng

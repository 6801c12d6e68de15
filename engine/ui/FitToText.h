// Grows or shrinks its object's rectangle to the height its label's lines take at the width the
// label has, keeping the margins between the two and never below `minHeight`, so speech bubbles
// and panels always hold their text. The rectangle's anchors must not stretch it vertically (its
// height is then its sizeDelta.y); it grows about its pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace eng {

class FitToText : public Component {
 public:
  Ref<Text> text;
  float minHeight = 0;  // canvas units

  // The height the rectangle needs now.
  float WantedHeight() const;

  void LateUpdate() override;
};

}  // namespace eng

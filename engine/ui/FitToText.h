// Grows or shrinks its object's rectangle to the height its label's lines take at the width the
// label has, keeping the margins between the two and never below `minHeight`, so speech bubbles
// and panels always hold their text. The rectangle's anchors must not stretch it vertically (its
// height is then its sizeDelta.y); it grows about its pivot.
#pragma once

#include <string>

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

 private:
  // The lines' height for what the label held when last laid out: laying out again only when
  // its text, size, font or width changes keeps a shown bubble off the frame's cost.
  float LinesHeight(const Text& label) const;

  mutable std::string laidOutText_, laidOutFont_;
  mutable float laidOutWidth_ = -1, laidOutSize_ = -1, linesHeight_ = 0;
  mutable bool laidOutWrap_ = false;
};

}  // namespace eng

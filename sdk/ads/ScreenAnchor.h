// Where on the screen an ad service places a banner: a corner, an edge's middle or the centre.
#pragma once

namespace sdk {

enum class ScreenAnchor { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

// Fractions of the screen (0 left/bottom, 1 right/top) that the banner's matching point sits on.
struct AnchorPoint {
  float x = 0.5f;
  float y = 1;
};

AnchorPoint PointOf(ScreenAnchor anchor);

}  // namespace sdk

// The UI's panels and icons; the goods pictures follow them (GoodsSprites.cpp).
#include "engine/render/Sprites.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/SpriteShapes.h"

namespace eng {

namespace {

// Composes each UI picture from simple shapes joined by Union and cut by Minus, and hands it to
// Draw with its names, pixel size and unstretched border. Coordinates run from -1 to 1 across a
// picture, so one pixel of a 128-pixel icon is 2/128. DrawSprites returns the finished masks in a
// fixed order, panel and icons first and goods last, which is also the order in which the atlas
// places them.
std::vector<Vec2> StarPoints(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at 90 degrees so that the first tip lies on the +y axis. Five points give ten corners
    // 36 degrees apart, with tips at 90, 162, 234, 306 and 378 degrees.
    float angle = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  return out;
}

// Eight teeth: four bars through the middle, 45 degrees apart.
Shape Gear() {
  std::vector<Shape> parts{Circle({}, 0.58f)};
  // Stops at 135 degrees, because a bar turned by 180 would lie on the first one again.
  for (int i = 0; i < 4; ++i)
    parts.push_back(RoundBox({}, {0.14f, 0.84f}, 0.05f, 45.0f * static_cast<float>(i)));
  // The hole is cut after the union; cut from the disc alone, it would be filled again by the bars
  // crossing the middle.
  return Minus(Union(std::move(parts)), Circle({}, 0.24f));
}

}  // namespace

std::vector<SpriteMask> DrawSprites() {
  constexpr int kIcon = 128;
  const float edge = 1 - 2.0f / kIcon;  // a pixel of room for the anti-aliased rim
  std::vector<SpriteMask> sprites;
  // The corner radius is 0.62 * 32, about 20 pixels, and the margin is 1 pixel, so the curve ends
  // inside the 24-pixel border and is not stretched.
  sprites.push_back(Draw({"RoundedPanel", "UISprite", "Background"}, 64, 24,
                         RoundBox({}, {1 - 1 / 32.0f, 1 - 1 / 32.0f}, 0.62f)));
  sprites.push_back(Draw({"Circle", "Knob"}, kIcon, 0, Circle({}, edge)));
  sprites.push_back(Draw({"Ring"}, kIcon, 0, Ring({}, edge - 0.1f, 0.09f)));
  sprites.push_back(Draw({"BubbleTail"}, kIcon, 0, Polygon({{-0.6f, 1.0f}, {0.6f, 1.0f}, {0.0f, -0.9f}})));
  sprites.push_back(Draw({"Play"}, kIcon, 0, Polygon({{-0.45f, -0.62f}, {0.68f, 0}, {-0.45f, 0.62f}})));
  sprites.push_back(
      Draw({"Pause"}, kIcon, 0,
           Union({RoundBox({-0.3f, 0}, {0.15f, 0.6f}, 0.05f), RoundBox({0.3f, 0}, {0.15f, 0.6f}, 0.05f)})));
  sprites.push_back(Draw({"Close"}, kIcon, 0,
                         Union({Segment({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                                Segment({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f)})));
  sprites.push_back(Draw({"Check"}, kIcon, 0,
                         Union({Segment({-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.13f),
                                Segment({-0.18f, -0.42f}, {0.65f, 0.5f}, 0.13f)})));
  sprites.push_back(Draw(
      {"Arrow"}, kIcon, 0,
      Union({Segment({-0.65f, 0}, {0.3f, 0}, 0.13f), Polygon({{0.1f, 0.48f}, {0.75f, 0}, {0.1f, -0.48f}})})));
  sprites.push_back(Draw({"Home"}, kIcon, 0,
                         Minus(Union({Polygon({{-0.8f, 0.02f}, {0, 0.78f}, {0.8f, 0.02f}}),
                                      RoundBox({0, -0.35f}, {0.52f, 0.42f}, 0.04f)}),
                               RoundBox({0, -0.5f}, {0.14f, 0.28f}, 0.03f))));
  // The wedge opens the ring between 45 and about 80 degrees. The arrowhead joins after that cut,
  // or the wedge would take part of it away too.
  sprites.push_back(Draw({"Restart"}, kIcon, 0,
                         Union({Minus(Ring({}, 0.55f, 0.12f), Polygon({{0, 0}, {0.2f, 1.2f}, {1.2f, 1.2f}})),
                                Polygon({{0.05f, 0.9f}, {0.5f, 0.55f}, {0.05f, 0.2f}})})));
  sprites.push_back(Draw({"Settings"}, kIcon, 0, Gear()));
  sprites.push_back(Draw({"Star"}, kIcon, 0, Polygon(StarPoints(5, 0.92f, 0.4f))));
  sprites.push_back(
      Draw({"Cash"}, kIcon, 0, Minus(RoundBox({}, {0.88f, 0.52f}, 0.1f), Ring({}, 0.26f, 0.06f))));
  // Each ring loses its left side to a larger disc set further left, which leaves an arc. Both
  // cuts stay inside their own Minus, so the speaker's body remains whole.
  sprites.push_back(Draw({"Sound"}, kIcon, 0,
                         Union({RoundBox({-0.5f, 0}, {0.16f, 0.22f}, 0.03f),
                                Polygon({{-0.4f, 0.22f}, {0.02f, 0.58f}, {0.02f, -0.58f}, {-0.4f, -0.22f}}),
                                Minus(Ring({0.02f, 0}, 0.38f, 0.07f), Circle({-0.5f, 0}, 0.72f)),
                                Minus(Ring({0.02f, 0}, 0.66f, 0.07f), Circle({-0.6f, 0}, 0.9f))})));
  sprites.push_back(
      Draw({"Music"}, kIcon, 0,
           Union({Circle({-0.28f, -0.48f}, 0.24f), RoundBox({-0.1f, 0.1f}, {0.06f, 0.6f}, 0.02f),
                  Segment({-0.1f, 0.66f}, {0.45f, 0.32f}, 0.08f)})));
  for (SpriteMask& goods : DrawGoodsSprites()) sprites.push_back(std::move(goods));
  return sprites;
}

}  // namespace eng

// The goods pictures: side views of shop goods, told apart by outline. Each leaves its label band
// (or window) see-through, so the picture reads as a package in one tint.
#include "engine/render/SpriteShapes.h"
#include "engine/render/Sprites.h"

namespace eng {

std::vector<SpriteMask> DrawGoodsSprites() {
  constexpr int kSize = 128;
  std::vector<SpriteMask> goods;
  auto add = [&goods](const char* name, const Shape& shape) { goods.push_back(Draw({name}, kSize, 0, shape)); };
  // A gable-topped carton with its pouring spout.
  add("Carton", Minus(Union({RoundBox({0, -0.22f}, {0.42f, 0.72f}, 0.05f),
                             Polygon({{-0.42f, 0.48f}, {0, 0.8f}, {0.42f, 0.48f}}),
                             RoundBox({0, 0.84f}, {0.3f, 0.07f}, 0.02f), Circle({0.22f, 0.66f}, 0.1f)}),
                      RoundBox({0, -0.3f}, {0.32f, 0.2f}, 0.04f)));
  // A loaf seen from the side: a domed top over a flat base, with a paper band across it.
  add("Loaf", Minus(Union({Circle({-0.38f, 0.02f}, 0.42f), Circle({0.38f, 0.02f}, 0.42f),
                           RoundBox({0, -0.22f}, {0.85f, 0.3f}, 0.14f)}),
                    RoundBox({0, -0.06f}, {0.08f, 0.34f}, 0.02f)));
  // A drinks can: rounded rims, a lid line and a band round its middle.
  add("Can", Minus(RoundBox({}, {0.48f, 0.84f}, 0.14f),
                   Union({RoundBox({}, {0.38f, 0.2f}, 0.03f), RoundBox({0, 0.66f}, {0.38f, 0.035f}, 0.01f)})));
  // A tall box with a title band and a bowl on its face.
  add("CerealBox", Minus(RoundBox({}, {0.6f, 0.9f}, 0.04f),
                         Union({RoundBox({0, 0.52f}, {0.48f, 0.14f}, 0.03f),
                                Minus(Circle({0, -0.22f}, 0.32f), RoundBox({0, 0.1f}, {0.4f, 0.3f}, 0)),
                                RoundBox({0, -0.2f}, {0.36f, 0.03f}, 0.01f)})));
  // A wide jar under a deeper lid.
  add("Jar", Minus(Union({RoundBox({0, 0.72f}, {0.56f, 0.16f}, 0.05f), RoundBox({0, -0.16f}, {0.64f, 0.66f}, 0.2f)}),
                   Union({RoundBox({0, 0.52f}, {0.7f, 0.03f}, 0), RoundBox({0, -0.16f}, {0.5f, 0.3f}, 0.04f)})));
  // A slim bottle: shoulders, neck and cap.
  add("Bottle", Minus(Union({RoundBox({0, -0.32f}, {0.32f, 0.62f}, 0.12f), Circle({0, 0.22f}, 0.32f),
                             RoundBox({0, 0.56f}, {0.12f, 0.24f}, 0.03f), RoundBox({0, 0.86f}, {0.16f, 0.1f}, 0.03f)}),
                      RoundBox({0, -0.32f}, {0.24f, 0.2f}, 0.03f)));
  // A pillow-shaped snack bag, crimped at both ends, with a round window.
  add("SnackBag", Minus(Union({RoundBox({}, {0.6f, 0.74f}, 0.28f), RoundBox({0, 0.8f}, {0.64f, 0.09f}, 0.02f),
                               RoundBox({0, -0.8f}, {0.64f, 0.09f}, 0.02f)}),
                        Circle({0, 0}, 0.3f)));
  // A jug with a handle on its shoulder and a cap beside it.
  add("Jug", Minus(Union({RoundBox({-0.12f, -0.22f}, {0.58f, 0.7f}, 0.15f),
                          Minus(Circle({0.42f, 0.42f}, 0.38f), Circle({0.42f, 0.42f}, 0.2f)),
                          RoundBox({-0.38f, 0.6f}, {0.16f, 0.14f}, 0.03f)}),
                   RoundBox({-0.12f, -0.28f}, {0.44f, 0.24f}, 0.04f)));
  // An open egg box: three eggs standing in the tray.
  add("EggBox", Minus(Union({RoundBox({0, -0.42f}, {0.92f, 0.3f}, 0.08f),
                             RoundBox({-0.56f, 0.06f}, {0.24f, 0.32f}, 0.24f),
                             RoundBox({0, 0.06f}, {0.24f, 0.32f}, 0.24f),
                             RoundBox({0.56f, 0.06f}, {0.24f, 0.32f}, 0.24f)}),
                      RoundBox({0, -0.42f}, {0.8f, 0.08f}, 0.02f)));
  return goods;
}

}  // namespace eng

// A product's way from the customer's basket to the belt and under the scanner, frame by frame at
// 60 frames a second: it leaves the basket at once, reaches the slide's start as the delay ends,
// then slides to its end; it never jumps.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/checkout/CashCounterInfo.h"
#include "game/checkout/CheckoutFixture.h"

namespace {

class ProductSlide : public test::AssetsWorldTest {
 protected:
  eng::GameObject* Point(const char* name, eng::Vec3 at) {
    eng::GameObject* point = eng::GameObject::Create(name);
    point->transform().SetPosition(at);
    return point;
  }
};

TEST_F(ProductSlide, TheProductMovesFromTheBasketToTheStartThenUnderTheScanner) {
  const eng::Vec3 basket{8.9f, 0.7f, 24.2f}, start{9.75f, 1.1f, 25.25f}, end{9.75f, 1.1f, 24.15f};
  auto* counter = eng::GameObject::Create("Counter")->AddComponent<game::CashCounterInfo>();
  counter->productSlideStartPoint = Point("Start", start);
  counter->productSlideEndPoint = Point("End", end);
  eng::GameObject* product = Point("Milk", basket);
  counter->TweenProductFromStartToEnd(product);

  const float largestStep = 2.0f / 60.0f * (start - basket).Length() / game::CashCounterInfo::kSlideDelaySeconds;
  eng::Vec3 last = basket;
  const struct {
    float seconds;
    eng::Vec3 at;
  } stops[] = {{game::CashCounterInfo::kSlideDelaySeconds, start},
               {game::CashCounterInfo::kSlideDelaySeconds + game::CashCounterInfo::kSlideSeconds, end}};
  int frame = 0;
  for (const auto& stop : stops) {
    for (; frame < static_cast<int>(stop.seconds * 60 + 0.5f); ++frame) {
      Frames(1);
      const eng::Vec3 now = product->transform().position();
      EXPECT_LE((now - last).Length(), largestStep) << "frame " << frame;
      last = now;
    }
    EXPECT_LE((product->transform().position() - stop.at).Length(), largestStep) << stop.seconds << " s";
  }
}

}  // namespace

/*
 * Checks that a tween stops when the object it depends on is destroyed, whether that is its
 * target, its linked object or component, or the owner of a value tween. Destroy takes effect at
 * the end of the next frame, so a tween may advance once more before it goes; DestroyImmediate
 * leaves no such frame. A tween ended this way runs neither its completion nor its kill callback.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace {

using eng::Vec3;
namespace tween = eng::tween;

class TweenBinding : public test::TweenTest {
 protected:
  int callbacks_ = 0;
  // Counts every callback the tween could run.
  template <class Handle>
  void Watch(const Handle& t) {
    // Updates are counted apart, since they are expected while the target lives; callbacks_ must
    // stay at zero.
    t.OnUpdate([this] { ++updates_; }).OnComplete([this] { ++callbacks_; }).OnKill([this] { ++callbacks_; });
  }
  int updates_ = 0;
};

TEST_F(TweenBinding, DestroyingTheTargetEndsTheTweenSilently) {
  eng::GameObject* box = Object("box");
  auto move = tween::Move(box->transform(), {5, 0, 0}, 1.0f);
  Watch(move);
  Frames(10);
  world().Destroy(box);
  Frames(1);  // destroyed at the end of this frame
  // Taken after the frame that destroys the box, as that frame may still update the tween.
  int updatesBefore = updates_;
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Running(), 0);
  Frames(60);
  EXPECT_EQ(updates_, updatesBefore);
  EXPECT_EQ(callbacks_, 0);
  move.Kill(true);  // inert
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(TweenBinding, LinkedObjectTakesTheTweenWithIt) {
  eng::GameObject* button = Object("button");
  eng::GameObject* panel = Object("panel");
  // Endless loops and a target that outlives the panel leave the link as the one thing that can
  // end this tween.
  auto pulse = tween::Scale(button->transform(), {1.25f, 1.25f, 1.25f}, 0.5f)
                   .SetLoops(-1, tween::LoopType::Yoyo)
                   .SetLink(panel);
  Watch(pulse);
  Frames(20);
  world().Destroy(panel);
  Frames(1);
  Vec3 scaleAtEnd = button->transform().localScale;
  Frames(30);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(button->transform().localScale, scaleAtEnd);
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(TweenBinding, LinkThroughRefsToObjectsAndComponents) {
  struct Marker : eng::Component {};
  eng::GameObject* a = Object("a");
  eng::GameObject* b = Object("b");
  Marker* marker = b->AddComponent<Marker>();
  auto byObject = tween::MoveX(a->transform(), 10, 1.0f).SetLink(eng::Ref<eng::GameObject>(b));
  auto byComponent = tween::MoveY(a->transform(), 10, 1.0f).SetLink(eng::Ref<eng::Component>(marker));
  Frames(5);
  // The tween linked to the object must survive the loss of one of its components.
  world().Destroy(marker);  // only the component
  Frames(2);
  EXPECT_TRUE(byObject.IsActive());
  EXPECT_FALSE(byComponent.IsActive());
  world().Destroy(b);
  Frames(2);
  EXPECT_FALSE(byObject.IsActive());
}

TEST_F(TweenBinding, ValueTweenEndsWithItsOwnerAndNeverCallsIntoIt) {
  struct Gauge : eng::Component {
    float fill = 0;
    // Points to a local of the test, so the count can be read after the gauge is freed.
    int* writes = nullptr;
  };
  int writes = 0;
  Gauge* gauge = Object("gauge")->AddComponent<Gauge>();
  gauge->writes = &writes;
  auto fill = tween::To(
      gauge, [gauge] { return gauge->fill; },
      [gauge](float v) {
        gauge->fill = v;
        ++*gauge->writes;
      },
      1.0f, 1.0f);
  Frames(10);
  EXPECT_EQ(writes, 10);
  world().Destroy(gauge->gameObject());
  Frames(1);
  // The gauge is gone; a setter call now would touch freed memory (the sanitizer build sees it).
  Frames(30);
  // Ten writes before Destroy, and one in the frame at whose end the gauge goes.
  EXPECT_EQ(writes, 11);
  EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenBinding, HandleOpsOnADeadTargetDoNotTouchIt) {
  eng::GameObject* box = Object("box");
  auto move = tween::Move(box->transform(), {5, 0, 0}, 1.0f).SetAutoKill(false);
  Frames(5);
  world().DestroyImmediate(box);
  // Before the next frame notices: every operation finds the tween gone.
  move.Complete();
  move.Rewind();
  move.Restart();
  EXPECT_FALSE(move.IsActive());
}

}  // namespace

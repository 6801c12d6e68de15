/*
 * Drives the input service with scripted touch, mouse, key and stick events and checks what game
 * code would read on each frame. A test queues steps on a script, then advances the world; each
 * step plays on a frame of its own unless SameFrame joins it to the one before. Helpers turn
 * several frames of state into one short string, so a whole sequence is compared at once. A
 * recurring rule is that a press and release in one frame are still seen on two separate frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/WorldFixture.h"

namespace {

using eng::Input;
using eng::Key;
using eng::ScriptedInput;
using eng::TouchPhase;
using eng::Vec2;

class InputTest : public test::WorldTest {
 protected:
  Input& input() { return world().Service<Input>(); }
  // Adds a new source on each call. To queue more steps on the same script, keep the returned
  // reference.
  ScriptedInput& Script(ScriptedInput::Device device = ScriptedInput::Device::Touch) {
    return input().AddSource<ScriptedInput>(device);
  }
  // "D" down, "H" held, "U" up, "-" nothing, one letter group per frame.
  std::string PointerFrames(int frames) {
    // The frame is stepped before the state is read, and each group ends in a space, so expected
    // strings need a trailing space too.
    std::string out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      std::string f;
      if (input().pointerDown()) f += "D";
      if (input().pointerHeld()) f += "H";
      if (input().pointerUp()) f += "U";
      out += (f.empty() ? "-" : f) + " ";
    }
    return out;
  }
  std::string TouchPhases(int frames, int finger = 0) {
    // Indexed by the numeric value of the phase, so the order must match the TouchPhase
    // enumeration.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const eng::Touch* t = input().FindTouch(finger);
      out += t ? names[static_cast<int>(t->phase)] : "none";
      out += " ";
    }
    return out;
  }
};

// Runs each of its tests once per device, so touch and mouse must give the same pointer behaviour.
class PointerDeviceTest : public InputTest, public ::testing::WithParamInterface<ScriptedInput::Device> {};

TEST_P(PointerDeviceTest, PressHoldReleaseShowOnTheirOwnFrames) {
  Script(GetParam()).Press({100, 200}).Wait(1).Release();
  // Frame 1 is both down and held, frame 2 is the wait, and frame 3 is up and no longer held. The
  // position then stays at the last point.
  EXPECT_EQ(PointerFrames(4), "DH H U - ");
  EXPECT_EQ(input().pointerPosition(), (Vec2{100, 200}));
}

TEST_P(PointerDeviceTest, ReleaseInThePressFrameIsSeenUpTheFrameAfter) {
  Script(GetParam()).Press({10, 10}).SameFrame().Release();
  // The release is put off to frame 2; reporting both at once would make a quick tap easy to miss.
  EXPECT_EQ(PointerFrames(3), "DH U - ");
}

TEST_P(PointerDeviceTest, DragMovesThePointerWithItsDelta) {
  auto& script = Script(GetParam());
  // Frame 1 presses at {0, 0}, then three moves of {10, 20} follow, so frame 2 is at {10, 20},
  // frame 4 at {30, 60}, and frame 5 releases.
  script.Drag({0, 0}, {30, 60}, 3);
  Frames(2);
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_EQ(input().pointerPosition(), (Vec2{10, 20}));
  EXPECT_EQ(input().pointerDelta(), (Vec2{10, 20}));
  Frames(2);
  EXPECT_EQ(input().pointerPosition(), (Vec2{30, 60}));
  Frames(1);
  EXPECT_TRUE(input().pointerUp());
  EXPECT_EQ(input().pointerDelta(), (Vec2{0, 0}));
  EXPECT_TRUE(script.idle());
}

INSTANTIATE_TEST_SUITE_P(Devices, PointerDeviceTest,
                         ::testing::Values(ScriptedInput::Device::Touch, ScriptedInput::Device::Mouse),
                         [](const auto& info) {
                           return info.param == ScriptedInput::Device::Touch ? "Touch" : "Mouse";
                         });

TEST_F(InputTest, TouchGoesThroughItsPhasesInOrder) {
  Script().Press({5, 5}).MoveTo({9, 5}).Wait(1).MoveTo({9, 5}).Release();
  // The second MoveTo goes to the point where the finger already is, so it counts as Stationary,
  // not Moved.
  EXPECT_EQ(TouchPhases(6), "Began Moved Stationary Stationary Ended none ");
}

TEST_F(InputTest, TouchMoveReportsItsDelta) {
  Script().Press({5, 5}).MoveTo({9, 2});
  Frames(2);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vec2{4, -3}));
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{9, 2}));
}

TEST_F(InputTest, TouchEndedInItsFirstFrameIsSeenBeganFirst) {
  Script().TouchBegin(3, {1, 1}).SameFrame().TouchEnd(3);
  EXPECT_EQ(TouchPhases(3, 3), "Began Ended none ");
}

TEST_F(InputTest, CanceledTouchReleasesThePointer) {
  Script().Press({1, 1}).TouchCancel(0);
  EXPECT_EQ(TouchPhases(3), "Began Canceled none ");
  Script().Press({1, 1}).Wait(1).TouchCancel(0);
  // For the pointer a canceled touch looks like a normal release, with the up frame reported.
  EXPECT_EQ(PointerFrames(4), "DH H U - ");
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointer) {
  // Both fingers begin on frame 1, then finger 1 moves and ends on frames 2 and 3. The pointer
  // must ignore all of that and stay with finger 0.
  Script().TouchBegin(0, {10, 10}).SameFrame().TouchBegin(1, {500, 500}).TouchMove(1, {600, 600}).TouchEnd(1);
  Frames(1);
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  Frames(2);
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_FALSE(input().pointerUp());
  EXPECT_EQ(input().pointerPosition(), (Vec2{10, 10}));
  EXPECT_EQ(input().pointerFingerId(), 0);
}

TEST_F(InputTest, MouseCanActAsAFinger) {
  input().pointerDrivesTouch = true;
  Script(ScriptedInput::Device::Mouse).Press({7, 8}).MoveTo({9, 8}).Release();
  // With the flag set, the mouse also appears as a touch under its own finger id, while the
  // pointer still counts as coming from the mouse.
  EXPECT_EQ(TouchPhases(4, Input::kMouseFingerId), "Began Moved Ended none ");
  EXPECT_FALSE(input().pointerFromTouch());
}

TEST_F(InputTest, KeysAreDownOnceHeldThenUp) {
  Script().KeyPress(Key::Space, 3);
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen += input().GetKeyDown(Key::Space) ? "D" : "";
    seen += input().GetKey(Key::Space) ? "H" : "";
    seen += input().GetKeyUp(Key::Space) ? "U" : "";
    seen += " ";
  }
  // A press of 3 frames is held on frames 1 to 3 and up on frame 4. Frame 5 adds only its space,
  // hence the two at the end.
  EXPECT_EQ(seen, "DH H H U  ");
  EXPECT_FALSE(input().GetKey(Key::Enter));
}

TEST_F(InputTest, KeyReleasedInItsDownFrameIsUpTheFrameAfter) {
  Script().KeyDown(Key::F11).SameFrame().KeyUp(Key::F11);
  Frames(1);
  EXPECT_TRUE(input().GetKeyDown(Key::F11));
  EXPECT_FALSE(input().GetKeyUp(Key::F11));
  Frames(1);
  EXPECT_TRUE(input().GetKeyUp(Key::F11));
  EXPECT_FALSE(input().GetKey(Key::F11));
}

struct MovementCase {
  std::vector<Key> keys;
  Vec2 stick;
  Vec2 expected;
};

// GoogleTest finds this by argument type and uses it to print the parameter when a case fails.
void PrintTo(const MovementCase& c, std::ostream* os) {
  *os << c.keys.size() << " keys, stick (" << c.stick.x << ", " << c.stick.y << ")";
}

class MovementTest : public InputTest, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(MovementTest, KeysAndStickMakeAVectorOfAtMostUnitLength) {
  auto& script = Script();
  script.Stick(GetParam().stick);
  // SameFrame puts the keys on the stick's frame, so a single step shows the combined input.
  for (Key k : GetParam().keys) script.SameFrame().KeyDown(k);
  Frames(1);
  Vec2 m = input().movement();
  EXPECT_NEAR(m.x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(m.y, GetParam().expected.y, 1e-4f);
}

// Keys and stick are summed, then shortened only if longer than 1. W and D give {1, 1}, scaled to
// 0.70711 each; {3, 4} has length 5 and becomes {0.6, 0.8}; {0.5, 0} stays as it is. Opposite keys
// cancel, and Down with half a stick up gives -1 + 0.5 = -0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovementTest,
    ::testing::Values(MovementCase{{Key::W}, {}, {0, 1}}, MovementCase{{Key::Left}, {}, {-1, 0}},
                      MovementCase{{Key::W, Key::D}, {}, {0.70711f, 0.70711f}},
                      MovementCase{{Key::A, Key::D}, {}, {0, 0}}, MovementCase{{}, {0.5f, 0}, {0.5f, 0}},
                      MovementCase{{}, {3, 4}, {0.6f, 0.8f}}, MovementCase{{Key::Down}, {0, 0.5f}, {0, -0.5f}},
                      MovementCase{{Key::Up}, {1, 0}, {0.70711f, 0.70711f}}));

TEST_F(InputTest, ReleaseAllLetsEverythingGo) {
  Script().Press({1, 1}).SameFrame().KeyDown(Key::W).SameFrame().Stick({0, 1}).Wait(1).ReleaseAll();
  Frames(3);
  EXPECT_TRUE(input().pointerUp());
  EXPECT_TRUE(input().GetKeyUp(Key::W));
  ASSERT_EQ(input().touchCount(), 1);
  // The touch ends as Canceled rather than Ended, while the pointer and the key report an ordinary
  // release on the same frame.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input().movement(), (Vec2{0, 0}));
}

TEST(KeyNames, FollowTheEnumeration) {
  EXPECT_EQ(eng::KeyName(Key::A), "A");
  EXPECT_EQ(eng::KeyName(Key::Digit9), "Digit9");
  EXPECT_EQ(eng::KeyName(Key::Escape), "Escape");
  EXPECT_EQ(eng::KeyName(Key::F12), "F12");
  // Count is not a real key and falls back to "None".
  EXPECT_EQ(eng::KeyName(Key::Count), "None");
}

}  // namespace

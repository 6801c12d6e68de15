/*
 * Hands hand-built SDL events to an input source and checks what the engine's input reports after
 * the next frames. The helpers fill in one event each and pass it straight to the source, so no
 * window or device is needed. Events take effect for the tests only once a frame has run, which is
 * why Frames stands between sending and checking. The window is half the pixel size each way, so
 * the expected positions also show the scaling and the flip of the vertical axis.
 */
#include <gtest/gtest.h>

#include "app/window/SdlInput.h"
#include "engine/input/Input.h"
#include "support/WorldFixture.h"

namespace {

using eng::Key;
using eng::Vec2;

// A window of 640 x 360 points on a screen with twice as many pixels each way.
class SdlInputTest : public test::WorldTest {
 protected:
  SdlInputTest() : input_(world().Service<eng::Input>()), source_(input_.AddSource<app::SdlInput>()) {
    // With this on, the mouse also shows up as a touch, which the first test relies on.
    input_.pointerDrivesTouch = true;
    source_.SetSizes({640, 360}, {1280, 720});
  }

  // SDL_Event is a union, so the type decides whether the motion or the button part is filled in.
  // The last argument is the device id; SDL_TOUCH_MOUSEID marks events that SDL made up from a
  // touch.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    source_.Handle(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top left,
  // unlike the mouse's points.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    source_.Handle(e);
  }
  // A repeat is what SDL sends while a key stays down; it arrives as another key-down event.
  void KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    source_.Handle(e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    source_.Handle(e);
  }

  // Declared before source_ because members are initialised in this order and source_ is obtained
  // through input_.
  eng::Input& input_;
  app::SdlInput& source_;
};

TEST_F(SdlInputTest, TheMouseIsThePointerAndAFingerInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  Frames(1);
  EXPECT_TRUE(input_.pointerDown());
  // Points are doubled into pixels and y is turned upwards: x is 100 * 2 = 200 and y is 720 - 60 *
  // 2 = 600.
  EXPECT_EQ(input_.pointerPosition(), (Vec2{200, 600}));
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, eng::Input::kMouseFingerId);
  Mouse(SDL_MOUSEMOTION, 110, 60);
  Frames(1);
  // The delta is in pixels as well: 10 points to the right make 20.
  EXPECT_EQ(input_.pointerDelta(), (Vec2{20, 0}));
  Mouse(SDL_MOUSEBUTTONUP, 110, 60);
  Frames(1);
  EXPECT_TRUE(input_.pointerUp());
}

// A touch already arrives as finger events, so counting its imitation mouse events too would give
// two inputs for one finger.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreLeftOut) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEMOTION, 200, 60, SDL_TOUCH_MOUSEID);
  Frames(1);
  EXPECT_FALSE(input_.pointerHeld());
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIdsThatAreReused) {
  // SDL's finger ids can be large, so each is given the lowest free number: 7001 becomes 0 and
  // 9002 becomes 1.
  Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f);
  Frames(1);
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  // A quarter of 1280 is 320 across; a quarter of 720 down from the top leaves 540 from the
  // bottom.
  EXPECT_EQ(input_.GetTouch(0).position, (Vec2{320, 540}));
  EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input_.GetTouch(0).phase, eng::TouchPhase::Began);
  Finger(SDL_FINGERMOTION, 9002, 0.8f, 0.5f);
  Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
  Frames(1);
  EXPECT_EQ(input_.FindTouch(1)->phase, eng::TouchPhase::Moved);
  // A lifted finger can still be found in the frame that reports its end, so its id becomes free
  // only afterwards.
  EXPECT_EQ(input_.FindTouch(0)->phase, eng::TouchPhase::Ended);
  Finger(SDL_FINGERDOWN, 5003, 0.5f, 0.5f);  // takes the free id 0
  Frames(1);
  ASSERT_TRUE(input_.FindTouch(0));
  EXPECT_EQ(input_.FindTouch(0)->phase, eng::TouchPhase::Began);
  EXPECT_EQ(input_.FindTouch(0)->position, (Vec2{640, 360}));
}

TEST_F(SdlInputTest, WasdAndTheArrowsMoveAndHeldKeysDoNotRepeat) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  Frames(1);
  EXPECT_TRUE(input_.GetKeyDown(Key::W));
  // Up and right together are scaled to length 1, so each part is 1 / sqrt(2), about 0.7071, and
  // diagonal movement is not faster.
  EXPECT_NEAR(input_.movement().x, 0.7071f, 1e-3f);
  EXPECT_NEAR(input_.movement().y, 0.7071f, 1e-3f);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true);
  Frames(1);
  // The repeated event must not count as a new press, while the key itself still reads as held.
  EXPECT_FALSE(input_.GetKeyDown(Key::W));
  EXPECT_TRUE(input_.GetKey(Key::W));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  Frames(2);
  EXPECT_EQ(input_.movement(), (Vec2{}));
}

TEST_F(SdlInputTest, KeysMapByTheirPlaceOnTheKeyboard) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // Several scan codes may lead to one key, as Escape and the back key do, and a code without a
  // counterpart gives Key::None.
  const Case cases[] = {{SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_Z, Key::Z},
                        {SDL_SCANCODE_1, Key::Digit1},     {SDL_SCANCODE_0, Key::Digit0},
                        {SDL_SCANCODE_F11, Key::F11},      {SDL_SCANCODE_UP, Key::Up},
                        {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_ESCAPE, Key::Escape},
                        {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_CAPSLOCK, Key::None}};
  for (const Case& c : cases) EXPECT_EQ(app::KeyFor(c.code), c.key) << eng::KeyName(c.key);
}

// Raw axis values go in, and the resulting movement and look vectors come out; the stick that is
// not touched must stay at zero.
struct StickCase {
  const char* name;
  SDL_GameControllerAxis axisX, axisY;
  Sint16 x, y;
  Vec2 movement, look;
};

class ControllerSticks : public SdlInputTest, public ::testing::WithParamInterface<StickCase> {
 protected:
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    source_.Handle(e);
  }
};

// The left stick moves and the right one looks, y up, with a dead zone in the middle.
TEST_P(ControllerSticks, MoveAndLookWithYUp) {
  // SDL reports each axis in its own event, so both are sent before the frame that combines them.
  Axis(GetParam().axisX, GetParam().x);
  Axis(GetParam().axisY, GetParam().y);
  Frames(1);
  EXPECT_NEAR(input_.movement().x, GetParam().movement.x, 1e-3f);
  EXPECT_NEAR(input_.movement().y, GetParam().movement.y, 1e-3f);
  EXPECT_NEAR(input_.look().x, GetParam().look.x, 1e-3f);
  EXPECT_NEAR(input_.look().y, GetParam().look.y, 1e-3f);
}

// SDL's y grows downwards, so -32768 means forward and becomes +1. The last row's 19660 is 0.6 of
// the full range yet gives 0.5: the range beyond the dead zone is stretched, as (0.6 - 0.2) / (1 -
// 0.2) shows for a dead zone of 0.2. The names become part of the test names, so they hold only
// letters.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerSticks,
    ::testing::Values(
        StickCase{"LeftPushedForward", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 0, -32768, {0, 1}, {}},
        StickCase{"LeftPushedRight", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, {1, 0}, {}},
        StickCase{"LeftInsideTheDeadZone", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 5000, 3000, {}, {}},
        StickCase{"RightPulledBackLooksDown", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, 32767, {},
                  {0, -1}},
        StickCase{"RightHalfWayRight", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 19660, 0, {},
                  {0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInputTest, ControllerButtonsAreTheConfirmAndBackKeys) {
  struct Case {
    SDL_GameControllerButton button;
    Key key;
  };
  for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, Key::Enter}, Case{SDL_CONTROLLER_BUTTON_B, Key::Escape},
                        Case{SDL_CONTROLLER_BUTTON_BACK, Key::Escape}}) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(c.button);
    source_.Handle(e);
    Frames(1);
    EXPECT_TRUE(input_.GetKeyDown(c.key)) << eng::KeyName(c.key);
    // The same event is reused with a new type; its button is still set from the press.
    e.type = SDL_CONTROLLERBUTTONUP;
    source_.Handle(e);
    Frames(1);
    EXPECT_FALSE(input_.GetKey(c.key)) << eng::KeyName(c.key);
  }
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfEverything) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_S);
  Frames(1);
  // Once the focus is gone, the release events may never reach the window, so anything still held
  // would stay held without this.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Frames(2);
  EXPECT_FALSE(input_.pointerHeld());
  EXPECT_FALSE(input_.GetKey(Key::S));
  EXPECT_EQ(input_.touchCount(), 0);
  Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);  // the lifted finger was forgotten
  Frames(1);
  EXPECT_EQ(input_.touchCount(), 0);
}

}  // namespace

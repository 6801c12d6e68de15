// Translating SDL events into input events.
#include "app/window/SdlInput.h"

#include <algorithm>

namespace app {

using eng::InputEvent;
using eng::Key;
using eng::Vec2;

// The range cases rely on both enums numbering these keys consecutively: D is three after A on
// either side. Zero has its own case because SDL places it after 9, not before 1.
Key KeyFor(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // Android's back key
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

// A size of at least 1 keeps FromWindow from dividing by zero when the window reports no area.
void SdlInput::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  window_ = {std::max(windowPoints.x, 1.0f), std::max(windowPoints.y, 1.0f)};
  drawable_ = {std::max(drawablePixels.x, 1.0f), std::max(drawablePixels.y, 1.0f)};
}

// In a window of 800 x 600 points with 1600 x 1200 pixels, the point (100, 50) becomes (200,
// 1100): doubled, then y is flipped.
Vec2 SdlInput::FromWindow(float x, float y) const {
  Vec2 scale{drawable_.x / window_.x, drawable_.y / window_.y};
  return {x * scale.x, drawable_.y - y * scale.y};
}

// At 1600 x 1200 pixels, the fraction (0.25, 0.25) becomes (400, 900).
Vec2 SdlInput::FromFraction(float x, float y) const { return {x * drawable_.x, (1 - y) * drawable_.y}; }

// Results are only queued here and wait for the next Poll, in the order SDL sent them. Event types
// not listed are ignored.
void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(e);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queued_.push_back(InputEvent::ReleaseAll());
        // Forgetting the fingers means that later motion or lifting of one that was down finds no
        // slot and is ignored, until it touches anew.
        fingers_.clear();
      }
      break;
    default:
      break;
  }
}

void SdlInput::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    queued_.push_back(
        InputEvent::PointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
    return;
  }
  const SDL_MouseButtonEvent& b = e.button;
  // Only the left button drives the pointer.
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  Vec2 at = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // The move goes first, so the pointer is already in place when the press arrives, even if no
    // motion event came before it.
    queued_.push_back(InputEvent::PointerMove(at));
    queued_.push_back(InputEvent::PointerDown(at));
  } else {
    queued_.push_back(InputEvent::PointerMove(at));
    queued_.push_back(InputEvent::PointerUp());
  }
}

void SdlInput::HandleFinger(const SDL_Event& e) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  Vec2 at = FromFraction(f.x, f.y);
  if (e.type == SDL_FINGERDOWN) {
    queued_.push_back(InputEvent::TouchBegin(FingerFor(f.fingerId), at));
  } else if (e.type == SDL_FINGERMOTION) {
    // A finger without a slot, such as one forgotten when the focus was lost, is ignored.
    if (int id = SlotOf(f.fingerId); id >= 0) queued_.push_back(InputEvent::TouchMove(id, at));
  } else if (int id = LiftFinger(f.fingerId); id >= 0) {
    // The end event carries no position, so the place of lifting is sent as a last move.
    queued_.push_back(InputEvent::TouchMove(id, at));
    queued_.push_back(InputEvent::TouchEnd(id));
  }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  // A held key gives one KeyDown; the repeats SDL sends while it stays down are dropped.
  if (key.repeat) return;
  Key k = KeyFor(key.keysym.scancode);
  if (k == Key::None) return;
  queued_.push_back(key.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
}

SdlInput::~SdlInput() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

namespace {

Key ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    default: return Key::None;
  }
}

// A stick's direction with the dead zone taken out: still inside it, full length at the rim, y up.
Vec2 StickDirection(Vec2 raw) {
  const float length = raw.Length();
  if (length <= SdlInput::kStickDeadZone) return {};
  // Stretches the travel beyond the dead zone to 0..1: a length of 0.6 gives (0.6 - 0.2) / 0.8 =
  // 0.5. Starting from 0 at the zone's edge avoids a jump there, and the cap holds diagonals,
  // whose raw length can exceed 1.
  const float scaled = std::min((length - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), 1.0f);
  return Vec2{raw.x, -raw.y} * (scaled / length);
}

}  // namespace

void SdlInput::HandleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here SDL's number is a device index, good for opening; on removal it is an instance id,
      // hence the different lookup below. A controller that cannot be opened is left out of the
      // list.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      // A removed controller sends no more axis events, so a stick held at that moment would
      // otherwise keep moving or looking.
      queued_.push_back(InputEvent::PadMove({}));
      queued_.push_back(InputEvent::PadLook({}));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Key k = ButtonKey(e.cbutton.button); k != Key::None)
        queued_.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
      break;
    default:
      // Handle passes on five controller event types, and the other four are dealt with above, so
      // this is axis motion.
      HandleControllerAxis(e.caxis);
      break;
  }
}

void SdlInput::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
  // SDL's range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
  const float value = std::max(static_cast<float>(axis.value) / 32767.0f, -1.0f);
  // An event brings one axis, so the other keeps its last value, and the direction is worked out
  // from both. The stored sticks are shared by all open controllers.
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = value; break;
    default: return;
  }
  const bool left = axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY;
  queued_.push_back(left ? InputEvent::PadMove(StickDirection(leftStick_))
                         : InputEvent::PadLook(StickDirection(rightStick_)));
}

int SdlInput::FingerFor(SDL_FingerID finger) {
  // SDL's ids are arbitrary (0 among them), so a slot holds the id plus one.
  auto free = std::find(fingers_.begin(), fingers_.end(), 0);
  // The lowest free slot is taken, and the list grows only when none is free. With fingers 0 and 1
  // down, lifting 0 gives the next touch id 0 again.
  if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), 0);
  *free = finger + 1;
  return static_cast<int>(free - fingers_.begin());
}

int SdlInput::SlotOf(SDL_FingerID finger) const {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger + 1);
  return it == fingers_.end() ? -1 : static_cast<int>(it - fingers_.begin());
}

// The slot is zeroed, not erased, because erasing would shift the ids of the fingers after it.
int SdlInput::LiftFinger(SDL_FingerID finger) {
  int id = SlotOf(finger);
  if (id >= 0) fingers_[static_cast<size_t>(id)] = 0;
  return id;
}

// Appends, so events already in the list stay; clearing the queue delivers each event once.
void SdlInput::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace app

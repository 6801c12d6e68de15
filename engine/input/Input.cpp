// The per-frame input state: applies the sources' events in order and keeps the frame rules
// (one frame down, one frame up, touch phases) the same for every device.
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

namespace {

// Each frame, OnInput lets BeginFrame close the previous frame, collects the events of all sources
// in one list and applies them one by one. Apply hands an event to the pointer, touch or key
// helpers; depending on the two drive flags, one event can reach both the pointer and the touches.
// A release that comes in the frame of its press is parked (upPending, pendingEnds_,
// pendingKeyUps_) and delivered by the next BeginFrame, which is why that call has to come before
// the new events.
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Only shortens: (3, 4) becomes (0.6, 0.8), while (0.3, 0) passes unchanged, so a half-tilted
// stick keeps its strength. A zero vector skips the division.
Vec2 AtMostOneLong(Vec2 v) {
  const float length = v.Length();
  return length > 1.0f ? v / length : v;
}

}  // namespace

// The world must outlive this object, because the destructor unregisters through the same
// reference.
Input::Input(World& world) : world_(world) { world_.AddSystem(this); }

Input::~Input() { world_.RemoveSystem(this); }

// Destroys the source as well, so the caller's pointer dangles afterwards. A pointer that is not
// in the list changes nothing.
void Input::RemoveSource(InputSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Vec2 Input::movement() const {
  // Two keys for the same direction count once, and opposite keys cancel to 0. W with D gives (1,
  // 1), which the clamp on the total shortens to about (0.71, 0.71).
  auto axis = [this](Key plus, Key plusAlt, Key minus, Key minusAlt) {
    float p = GetKey(plus) || GetKey(plusAlt) ? 1.0f : 0.0f;
    float m = GetKey(minus) || GetKey(minusAlt) ? 1.0f : 0.0f;
    return p - m;
  };
  return AtMostOneLong(Vec2{axis(Key::D, Key::Right, Key::A, Key::Left), axis(Key::W, Key::Up, Key::S, Key::Down)} +
                       stick_ + padMove_);
}

void Input::SetStick(Vec2 direction) { stick_ = AtMostOneLong(direction); }

void Input::OnInput() {
  BeginFrame();
  for (auto& source : sources_) source->Poll(events_);
  if (tap_) tap_->OnFrameEvents(events_);
  for (const InputEvent& e : events_) Apply(e);
  events_.clear();
}

void Input::BeginFrame() {
  pointer_.down = pointer_.up = false;
  pointer_.delta = {};
  // The pointer stayed held through the frame of its press; the parked release takes effect now,
  // after the old flags were cleared.
  if (pointer_.upPending) {
    pointer_.upPending = false;
    pointer_.held = false;
    pointer_.up = true;
  }

  keysDown_.reset();
  keysUp_.reset();
  for (Key k : pendingKeyUps_) {
    keysHeld_[Index(k)] = false;
    keysUp_[Index(k)] = true;
  }
  pendingKeyUps_.clear();

  // The order matters: touches that were seen ending go first, the rest become Stationary, and
  // only then are parked ends written. Written any earlier, an end would be erased or overwritten
  // before game code saw it.
  std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const PendingEnd& end : pendingEnds_)
    for (Touch& t : touches_)
      if (t.fingerId == end.fingerId) t.phase = end.phase;
  pendingEnds_.clear();
}

void Input::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::PointerDown:
      PressPointer(e.position, kMouseFingerId);
      if (pointerDrivesTouch) BeginTouch(kMouseFingerId, e.position);
      break;
    case Type::PointerMove:
      // While a finger holds the pointer, mouse moves do not pull it away. Once it is released,
      // the mouse moves it again.
      if (!pointer_.held || !pointerFromTouch()) MovePointer(e.position);
      if (pointerDrivesTouch) MoveTouch(kMouseFingerId, e.position);
      break;
    case Type::PointerUp:
      // The mouse button cannot release a press that a finger made.
      if (!pointerFromTouch()) ReleasePointer();
      if (pointerDrivesTouch) EndTouch(kMouseFingerId, TouchPhase::Ended);
      break;
    case Type::TouchBegin:
      BeginTouch(e.fingerId, e.position);
      if (touchDrivesPointer) PressPointer(e.position, e.fingerId);
      break;
    case Type::TouchMove:
      MoveTouch(e.fingerId, e.position);
      // Only the finger that made the press drags the pointer; other fingers just move their own
      // touch.
      if (pointer_.held && pointer_.finger == e.fingerId) MovePointer(e.position);
      break;
    case Type::TouchEnd:
    case Type::TouchCancel:
      EndTouch(e.fingerId, e.type == Type::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled);
      if (pointer_.held && pointer_.finger == e.fingerId) ReleasePointer();
      break;
    case Type::KeyDown:
      PressKey(e.key);
      break;
    case Type::KeyUp:
      ReleaseKey(e.key);
      break;
    case Type::Stick:
      SetStick(e.position);
      break;
    case Type::PadMove:
      padMove_ = AtMostOneLong(e.position);
      break;
    case Type::PadLook:
      look_ = AtMostOneLong(e.position);
      break;
    case Type::ReleaseAll:
      ReleaseEverything();
      break;
  }
}

void Input::PressPointer(Vec2 at, int finger) {
  // The first press wins until its release is delivered, so a second finger does not take over the
  // pointer.
  if (pointer_.held) return;
  pointer_.held = pointer_.down = true;
  pointer_.position = at;
  pointer_.finger = finger;
}

void Input::MovePointer(Vec2 to) {
  // Adds up, since several moves can arrive in one frame. A press sets the position without
  // touching the delta, so the jump to a new finger is not reported as movement.
  pointer_.delta += to - pointer_.position;
  pointer_.position = to;
}

void Input::ReleasePointer() {
  if (!pointer_.held || pointer_.upPending) return;
  if (pointer_.down) {
    pointer_.upPending = true;  // seen down this frame, up the next
    return;
  }
  pointer_.held = false;
  pointer_.up = true;
}

// The touch that may still change, or null. A finger whose end is parked counts as gone, so later
// events in that frame neither move it nor end it twice.
Touch* Input::LiveTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId != fingerId || IsOver(t.phase)) continue;
    bool ending = std::any_of(pendingEnds_.begin(), pendingEnds_.end(),
                              [fingerId](const PendingEnd& p) { return p.fingerId == fingerId; });
    return ending ? nullptr : &t;
  }
  return nullptr;
}

void Input::BeginTouch(int fingerId, Vec2 at) {
  if (FindTouch(fingerId)) return;  // the finger is down already, or lifted this very frame
  touches_.push_back({fingerId, TouchPhase::Began, at, {}});
}

void Input::MoveTouch(int fingerId, Vec2 to) {
  Touch* t = LiveTouch(fingerId);
  if (!t || to == t->position) return;
  t->deltaPosition += to - t->position;
  t->position = to;
  // A touch that moves in its first frame stays Began; the movement still shows in deltaPosition.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId, TouchPhase phase) {
  Touch* t = LiveTouch(fingerId);
  if (!t) return;
  if (t->phase == TouchPhase::Began)
    pendingEnds_.push_back({fingerId, phase});  // every touch is seen Began for a frame
  else
    t->phase = phase;
}

void Input::PressKey(Key key) {
  // Repeated KeyDown events for a held key are dropped, so holding it gives a single down.
  if (key == Key::None || keysHeld_[Index(key)]) return;
  keysHeld_[Index(key)] = keysDown_[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
  if (!keysHeld_[Index(key)]) return;
  if (keysDown_[Index(key)]) {
    // A KeyUp and a ReleaseAll in the same frame can both get here; the key is parked once.
    if (std::find(pendingKeyUps_.begin(), pendingKeyUps_.end(), key) == pendingKeyUps_.end())
      pendingKeyUps_.push_back(key);
    return;
  }
  keysHeld_[Index(key)] = false;
  keysUp_[Index(key)] = true;
}

void Input::ReleaseEverything() {
  ReleasePointer();
  // EndTouch changes phases or pendingEnds_ but not the size of touches_, so it can be called
  // inside this loop.
  for (Touch& t : touches_) EndTouch(t.fingerId, TouchPhase::Canceled);
  for (int k = 0; k < kKeyCount; ++k) ReleaseKey(static_cast<Key>(k));
  stick_ = padMove_ = look_ = {};
}

}  // namespace eng

// The input state that game code reads each frame: the primary pointer, the touches, the keys
// and a movement vector. Sources (the window's device events, scripted input) feed it at the
// start of the frame; everything read afterwards in that frame sees the same state.
//
// Frame rules, the same for every source: "down" and "up" hold for exactly the frame of the
// change; a press and a release (or a touch's begin and end) reported in one frame are spread
// over two frames, so every press is seen down once before it is seen up. A touch is Began in
// its first frame, Moved in frames where it moved, Stationary otherwise, and Ended or Canceled
// in its last frame; it is gone the frame after.
//
// A game controller's sticks hold their direction until they report again; its buttons arrive
// as keys (see the window's input source).
//
// Touch and mouse: by default the first finger also drives the primary pointer, as on a phone
// (`touchDrivesPointer`). The window build may let the mouse act as a finger too
// (`pointerDrivesTouch`, finger id kMouseFingerId).
//
//   auto& input = world.Service<eng::Input>();
//   if (input.pointerDown()) Pick(input.pointerPosition());
//   Vec2 move = input.movement();
#pragma once

#include <bitset>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/math/Vec.h"

namespace eng {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels, origin bottom-left, y up
  Vec2 deltaPosition;  // movement during this frame
};

class Input : public FrameSystem {
 public:
  static constexpr int kMouseFingerId = -1;

  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Sources are owned by the input state and polled in the order they were added.
  template <class T, class... Args>
  T& AddSource(Args&&... args) {
    auto source = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *source;
    sources_.push_back(std::move(source));
    return ref;
  }
  void RemoveSource(InputSource* source);
  // Shown each frame's events (null: none); not owned.
  void SetTap(InputTap* tap) { tap_ = tap; }

  bool touchDrivesPointer = true;
  bool pointerDrivesTouch = false;

  // --- primary pointer --------------------------------------------------------------------
  bool pointerDown() const { return pointer_.down; }  // went down this frame
  bool pointerHeld() const { return pointer_.held; }
  bool pointerUp() const { return pointer_.up; }      // was released this frame
  Vec2 pointerPosition() const { return pointer_.position; }
  Vec2 pointerDelta() const { return pointer_.delta; }
  // The finger behind the current (or last) press, or kMouseFingerId for the mouse.
  int pointerFingerId() const { return pointer_.finger; }
  bool pointerFromTouch() const { return pointer_.finger != kMouseFingerId; }

  // --- touches, in the order they began ----------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  // --- keys ---------------------------------------------------------------------------------
  bool GetKey(Key key) const { return keysHeld_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }

  // x to the right, y forward: W/A/S/D and the arrow keys plus the on-screen stick and a game
  // controller's left stick, at most 1 long.
  Vec2 movement() const;
  // A game controller's right stick: x to the right, y up, at most 1 long.
  Vec2 look() const { return look_; }
  Vec2 stick() const { return stick_; }
  // For an on-screen stick: the direction it points (clamped to length 1) until set again. The
  // UI's pointer events run right after the input state, so game code sees it the same frame.
  void SetStick(Vec2 direction);

  void OnInput() override;

 private:
  struct PointerState {
    bool held = false, down = false, up = false;
    bool upPending = false;
    Vec2 position, delta;
    int finger = kMouseFingerId;
  };
  struct PendingEnd {
    int fingerId;
    TouchPhase phase;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }

  void BeginFrame();
  void Apply(const InputEvent& e);
  void PressPointer(Vec2 at, int finger);
  void MovePointer(Vec2 to);
  void ReleasePointer();
  void BeginTouch(int fingerId, Vec2 at);
  void MoveTouch(int fingerId, Vec2 to);
  void EndTouch(int fingerId, TouchPhase phase);
  Touch* LiveTouch(int fingerId);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void ReleaseEverything();

  World& world_;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<InputEvent> events_;
  InputTap* tap_ = nullptr;
  PointerState pointer_;
  std::vector<Touch> touches_;
  std::vector<PendingEnd> pendingEnds_;
  std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
  std::vector<Key> pendingKeyUps_;
  Vec2 stick_;
  Vec2 padMove_;
  Vec2 look_;
};

}  // namespace eng

// Pointer events for the UI. At the start of each frame, right after the input state, every
// press (each finger, or the mouse) goes to the top-most UI element under it, before any game
// code sees the input: the first hit-testable object met from the top (enabled screen-space
// canvases by draw order, then the last drawn object in the canvas) is the hit; its handler is
// the nearest object from the hit upward that carries an enabled PointerHandler (a button, a
// toggle, a game component). The handler gets OnPointerDown, OnDrag while the pointer moves,
// OnPointerUp at release, and OnPointerClick when the release is over the same handler.
//
// Hit-testable: a graphic with raycastTarget set, or a blocking opacity group's own rectangle,
// on an active object whose opacity groups all block. A non-interactable control is still hit
// (it takes the press and does nothing), so nothing beneath it reacts.
//
// World interaction asks first:
//   auto& ui = world.Service<eng::EventSystem>();
//   if (input.pointerDown() && !ui.IsPressOnUI()) CastRayIntoTheScene();
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class GameObject;
class Input;
class UiSystem;
class World;
struct UiNode;

class EventSystem : public FrameSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The top-most hit-testable UI object under a screen point (pixels), or null.
  GameObject* Raycast(Vec2 screenPoint);
  // The object that takes pointer events for a hit, or null.
  static GameObject* HandlerFor(GameObject* hit);

  bool IsOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }
  // The primary pointer is over UI this frame.
  bool IsPointerOverUI();
  // The current press of the primary pointer (or of a finger), from its down frame to its up
  // frame, began over UI.
  bool IsPressOnUI() const;
  bool IsPressOnUI(int pointerId) const;
  // The handler object of a pointer's current press, or null.
  GameObject* pressedObject(int pointerId) const;

  void OnInput() override;

 private:
  struct Press {
    int pointerId = 0;
    Ref<GameObject> target;
    bool onUI = false;
    bool live = false;
    int64_t endedFrame = -1;
    Vec2 pressPosition;
  };

  void Track(int pointerId, bool down, bool up, bool canceled, Vec2 position, Vec2 delta);
  const Press* CurrentPress(int pointerId) const;  // live, or ended this frame
  Press* LivePress(int pointerId);
  Press& PressFor(int pointerId);
  GameObject* HitTest(const UiNode& node, Vec2 canvasPoint);
  static void Send(GameObject* target, void (PointerHandler::*event)(const PointerEventData&),
                   const PointerEventData& data);

  World& world_;
  Input& input_;
  UiSystem& ui_;
  std::vector<Press> presses_;
  int64_t overUiFrame_ = -1;
  bool overUi_ = false;
};

}  // namespace eng

// The UI event system: hit-testing presses and delivering pointer events to handlers.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace eng {

namespace {

// Turns the frame's touches and mouse state into pointer events. OnInput feeds each pointer to
// Track, which on a down finds the hit by Raycast and its handler by HandlerFor, then stores the
// outcome in a Press. Later drags and the release go to that stored handler, wherever the pointer
// has moved. The press queries read the same list, so their answers are up to date only once
// OnInput has run for the frame.
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get())) return true;
  return false;
}

bool IsRootCanvasObject(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

}  // namespace

EventSystem::EventSystem(World& world)
    : world_(world), input_(world.Service<Input>()), ui_(world.Service<UiSystem>()) {
  world_.AddSystem(this);  // after the input state, which registered as it was made
}

EventSystem::~EventSystem() { world_.RemoveSystem(this); }

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
  const std::vector<Canvas*>& canvases = ui_.CanvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;) {
    const Canvas& canvas = *canvases[i];
    if (canvas.renderMode != RenderMode::ScreenSpace) continue;
    if (GameObject* hit = HitTest(RootNode(canvas), canvas.ScreenToCanvas(screenPoint))) return hit;
  }
  return nullptr;
}

// Children are drawn over their parent and later siblings over earlier ones, so the search runs
// backwards through the draw order and stops at the first hit.
GameObject* EventSystem::HitTest(const UiNode& node, Vec2 canvasPoint) {
  // The state already combines the groups above, so one that does not block cuts off its whole
  // subtree here.
  if (!node.group.blocksRaycasts) return nullptr;
  for (int i = node.object->childCount(); i-- > 0;) {
    UiNode child;
    if (!EnterChild(node, i, child)) continue;
    if (GameObject* hit = HitTest(child, canvasPoint)) return hit;
  }
  // Children were tried first without checking this rectangle, so one that sticks out of its
  // parent can still be hit.
  if (!node.rect) return nullptr;
  const Graphic* graphic = node.rect->graphic();
  const CanvasGroup* group = node.rect->group();
  bool targetable = (graphic && graphic->enabled() && graphic->raycastTarget) || (group && group->enabled());
  return targetable && node.placement.canvasRect().Contains(canvasPoint) ? node.object : nullptr;
}

GameObject* EventSystem::HandlerFor(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->parent()) {
    if (HasHandler(*g)) return g;
    // The root canvas object may itself be the handler, but nothing above it is asked.
    if (IsRootCanvasObject(*g)) break;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI() {
  int64_t frame = world_.time().frameCount();
  // The raycast runs at most once a frame; later calls reuse its answer even if the UI has changed
  // since.
  if (overUiFrame_ != frame) {
    overUiFrame_ = frame;
    overUi_ = IsOverUI(input_.pointerPosition());
  }
  return overUi_;
}

bool EventSystem::IsPressOnUI() const { return IsPressOnUI(input_.pointerFingerId()); }

bool EventSystem::IsPressOnUI(int pointerId) const {
  const Press* press = CurrentPress(pointerId);
  return press && press->onUI;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
  const Press* press = CurrentPress(pointerId);
  return press ? press->target.get() : nullptr;
}

const EventSystem::Press* EventSystem::CurrentPress(int pointerId) const {
  int64_t frame = world_.time().frameCount();
  // A press that ended this frame still counts, so game code reacting to the release can tell that
  // it began on UI.
  for (const Press& p : presses_)
    if (p.pointerId == pointerId && (p.live || p.endedFrame == frame)) return &p;
  return nullptr;
}

EventSystem::Press* EventSystem::LivePress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId && p.live) return &p;
  return nullptr;
}

EventSystem::Press& EventSystem::PressFor(int pointerId) {
  // An ended entry is reused, which keeps one entry per pointer. The returned reference holds only
  // until presses_ next grows or is erased from.
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return p;
  presses_.push_back({});
  presses_.back().pointerId = pointerId;
  return presses_.back();
}

void EventSystem::OnInput() {
  int64_t frame = world_.time().frameCount();
  std::erase_if(presses_, [frame](const Press& p) { return !p.live && p.endedFrame < frame; });
  for (const Touch& t : input_.touches()) {
    bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Track(t.fingerId, t.phase == TouchPhase::Began, over, t.phase == TouchPhase::Canceled, t.position,
          t.deltaPosition);
  }
  // The mouse is tracked separately only when neither flag links the pointer with the touches;
  // otherwise one press could be followed under two ids.
  if (!input_.pointerFromTouch() && !input_.pointerDrivesTouch)
    Track(Input::kMouseFingerId, input_.pointerDown(), input_.pointerUp(), false, input_.pointerPosition(),
          input_.pointerDelta());
}

void EventSystem::Track(int pointerId, bool down, bool up, bool canceled, Vec2 position, Vec2 delta) {
  if (down) {
    GameObject* hit = Raycast(position);
    GameObject* target = HandlerFor(hit);
    Press& press = PressFor(pointerId);
    press.target = target;
    // UI without a handler still claims the press: onUI is true while target is null. The fields
    // are set before Send, so a handler that queries this system sees the new press.
    press.onUI = hit != nullptr;
    press.live = true;
    press.endedFrame = -1;
    press.pressPosition = position;
    Send(target, &PointerHandler::OnPointerDown, {pointerId, position, delta, position, hit});
    return;
  }
  Press* press = LivePress(pointerId);
  if (!press) return;
  GameObject* target = press->target.get();
  PointerEventData data{pointerId, position, delta, press->pressPosition, nullptr};
  // Movement in the release frame is sent as a drag before the pointer goes up, so the handler has
  // the last position first.
  if (delta != Vec2{}) Send(target, &PointerHandler::OnDrag, data);
  if (!up) return;
  press->live = false;
  press->endedFrame = world_.time().frameCount();
  data.hit = Raycast(position);
  Send(target, &PointerHandler::OnPointerUp, data);
  // Handlers are compared, not hits, so pressing a button's label and releasing on its background
  // still clicks.
  if (!canceled && target && HandlerFor(data.hit) == target) Send(target, &PointerHandler::OnPointerClick, data);
}

void EventSystem::Send(GameObject* target, void (PointerHandler::*event)(const PointerEventData&),
                       const PointerEventData& data) {
  if (!target) return;
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) (handler->*event)(data);
  }
}

}  // namespace eng

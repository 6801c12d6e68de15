#include "app/bot/PlayerView.h"

#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MovementStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/DialogueBox.h"

namespace app::bot {

namespace {

// The scene object under which the gameplay scene plays its level.
constexpr std::string_view kLevelHolder = "LevelManager";
// How far out on the stick's base a finger pushes to walk at full speed.
constexpr float kStickPushShare = 0.9f;

bool InSpeechBubble(const eng::Canvas& canvas) {
  for (const eng::GameObject* g = canvas.gameObject(); g; g = g->parent())
    if (g->GetComponent<game::DialogueBox>()) return true;
  return false;
}

}  // namespace

namespace {

// Root first into one string: the bot names every text and button it sees each frame.
void AppendPath(const eng::GameObject& object, std::string& out) {
  if (const eng::GameObject* parent = object.parent()) {
    AppendPath(*parent, out);
    out += '/';
  }
  out += object.name();
}

}  // namespace

std::string PathOf(const eng::GameObject& object) {
  std::string path;
  AppendPath(object, path);
  return path;
}

// The character before the suffix must be a slash, so "Panel/NextBtn" matches
// "LevelCompletePopup/Panel/NextBtn" but "Btn" does not, because a "t" comes before it.
bool PathEndsWith(std::string_view path, std::string_view suffix) {
  if (suffix.size() > path.size() || path.substr(path.size() - suffix.size()) != suffix) return false;
  return suffix.size() == path.size() || path[path.size() - suffix.size() - 1] == '/';
}

namespace {

// The first shown object at `rest` below `from` ("" is `from` itself), where a name "*" stands
// for any child, tried in sibling order.
eng::GameObject* FirstShownBelow(eng::GameObject* from, std::string_view rest) {
  if (!from || !from->activeInHierarchy()) return nullptr;
  const size_t star = rest.find('*');
  if (star == std::string_view::npos) {
    eng::GameObject* g = rest.empty() ? from : from->Find(rest);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  eng::GameObject* group = star == 0 ? from : from->Find(rest.substr(0, star - 1));
  const std::string_view after = star + 1 < rest.size() ? rest.substr(star + 2) : std::string_view{};
  if (!group) return nullptr;
  for (const auto& child : group->children())
    if (eng::GameObject* found = FirstShownBelow(child.get(), after)) return found;
  return nullptr;
}

}  // namespace

eng::GameObject* FindShown(eng::World& world, std::string_view path) {
  eng::Scene* scene = world.activeScene();
  if (!scene) return nullptr;
  const size_t slash = path.find('/');
  eng::GameObject* root = scene->Find(path.substr(0, slash));
  return FirstShownBelow(root, slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1));
}

void PlayerView::Look(eng::World& world) {
  LookAtCanvases(world);
  LookAtScene(world);
}

void PlayerView::LookAtCanvases(eng::World& world) {
  buttons_.clear();
  screenTexts_.clear();
  worldTexts_.clear();
  stickShown_ = false;
  auto& events = world.Service<eng::EventSystem>();
  for (eng::Canvas* canvas : world.Service<eng::UiSystem>().CanvasesInDrawOrder()) {
    const bool onScreen = canvas->renderMode == eng::RenderMode::ScreenSpace;
    const bool speech = !onScreen && InSpeechBubble(*canvas);
    eng::VisitInDrawOrder(*canvas, [&](const eng::UiNode& node) {
      if (node.group.alpha <= 0) return;
      eng::GameObject& object = *node.object;
      if (const auto* text = object.GetComponent<eng::Text>(); text && !text->text.empty())
        (onScreen ? screenTexts_ : worldTexts_).push_back({PathOf(object), text->text, speech});
      if (!onScreen || !node.rect) return;
      // Only what a press at its centre would reach: nothing drawn over it.
      const eng::Rect drawn = node.rect->screenRect();
      const eng::Vec2 centre = drawn.center();
      const auto reaches = [&] { return eng::EventSystem::HandlerFor(events.Raycast(centre)) == &object; };
      if (const auto* stick = object.GetComponent<eng::MovementStick>(); stick && reaches()) {
        const eng::RectTransform* knob = stick->knob.get();
        stick_ = {centre, kStickPushShare * 0.5f * drawn.width(), knob ? knob->screenRect().center() : centre};
        stickShown_ = true;
      }
      const auto* button = object.GetComponent<eng::Button>();
      if (button && button->IsInteractable() && reaches()) buttons_.push_back({PathOf(object), centre});
    });
  }
}

void PlayerView::LookAtScene(eng::World& world) {
  eng::Scene* scene = world.activeScene();
  scene_ = scene ? scene->name() : "";
  level_.clear();
  levelObject_ = nullptr;
  shot_.clear();
  if (!scene) return;
  if (eng::GameObject* holder = scene->Find(kLevelHolder); holder && holder->childCount() > 0) {
    levelObject_ = holder->GetChild(0);
    level_ = levelObject_->name();
  }
  if (lookedUpIn_ != scene || !avatar_) {
    lookedUpIn_ = scene;
    // The cinematic camera starts switched off, so its blender is found through the handler.
    const auto* cameras = world.FindObjectOfType<game::CinCamHandler>();
    blender_ = cameras ? cameras->mainBrainCam.get() : nullptr;
    avatar_ = world.FindObjectOfType<eng::ThirdPersonController>();
  }
  if (blender_)
    if (eng::VirtualCamera* live = blender_->ActiveVirtualCamera()) shot_ = live->gameObject()->name();
}

eng::ThirdPersonController* PlayerView::avatar() const {
  eng::ThirdPersonController* shown = avatar_.get();
  return shown && shown->gameObject()->activeInHierarchy() ? shown : nullptr;
}

const SeenButton* PlayerView::Button(std::string_view suffix) const {
  for (const SeenButton& b : buttons_)
    if (PathEndsWith(b.path, suffix)) return &b;
  return nullptr;
}

std::string PlayerView::ScreenText(std::string_view suffix) const {
  for (const SeenText& t : screenTexts_)
    if (PathEndsWith(t.path, suffix)) return t.text;
  return "";
}

}  // namespace app::bot

// What a player can see on screen in one frame, read the way the renderer draws it: the
// pressable buttons (drawn, interactable and top-most under their centre), the texts of the
// screen's panels and of the world's labels (speech bubbles, signs, the billing screen), the
// scene, the level being played, the live camera shot and which of a list of world markers are
// shown. The bot decides from this alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

#include "engine/core/Object.h"

namespace eng {
class CameraBlender;
class GameObject;
class ThirdPersonController;
class World;
}  // namespace eng

namespace app::bot {

struct SeenButton {
  std::string path;  // object names from the canvas root, "LevelCompletePopup/Panel/NextBtn"
  eng::Vec2 centre;  // screen pixels
};

// The on-screen movement stick as drawn: where its base is and how far out a finger pushes it
// all the way (near the base's rim), and where its knob is drawn.
struct SeenStick {
  eng::Vec2 centre;  // screen pixels
  float reach = 0;   // pixels
  eng::Vec2 knob;
};

struct SeenText {
  std::string path;
  std::string text;
  bool speech = false;  // in a speech bubble above a character
};

class PlayerView {
 public:
  void Look(eng::World& world);

  const std::vector<SeenButton>& buttons() const { return buttons_; }
  // The pressable button whose path ends with `suffix` (whole names), or null.
  const SeenButton* Button(std::string_view suffix) const;
  // The screen text whose path ends with `suffix`, or empty.
  std::string ScreenText(std::string_view suffix) const;
  const std::vector<SeenText>& screenTexts() const { return screenTexts_; }
  const std::vector<SeenText>& worldTexts() const { return worldTexts_; }
  // The movement stick while it is drawn and a press on its centre reaches it, or null.
  const SeenStick* stick() const { return stickShown_ ? &stick_ : nullptr; }

  const std::string& scene() const { return scene_; }
  // The level object the level manager plays, or empty outside the gameplay scene.
  const std::string& level() const { return level_; }
  const eng::GameObject* levelObject() const { return levelObject_; }
  const std::string& shot() const { return shot_; }
  // The player's avatar while it is shown, or null.
  eng::ThirdPersonController* avatar() const;

 private:
  void LookAtCanvases(eng::World& world);
  void LookAtScene(eng::World& world);

  std::vector<SeenButton> buttons_;
  std::vector<SeenText> screenTexts_;
  std::vector<SeenText> worldTexts_;
  SeenStick stick_;
  bool stickShown_ = false;
  std::string scene_, level_, shot_;
  const eng::GameObject* levelObject_ = nullptr;
  // Found once per scene rather than at every look.
  eng::Ref<eng::CameraBlender> blender_;
  eng::Ref<eng::ThirdPersonController> avatar_;
  const void* lookedUpIn_ = nullptr;  // the scene they were looked up in
};

// Object names from the root down, joined by '/'.
std::string PathOf(const eng::GameObject& object);
// `path` ends with `suffix` at a name boundary.
bool PathEndsWith(std::string_view path, std::string_view suffix);
// A shown object of the loaded scenes by path (active in the hierarchy), or null. A name "*"
// in the path stands for any child: the first shown match in sibling order is found.
eng::GameObject* FindShown(eng::World& world, std::string_view path);

}  // namespace app::bot

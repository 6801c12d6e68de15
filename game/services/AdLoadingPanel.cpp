// Builds the default loading panel from UI objects.
#include "game/services/AdLoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupKeys.h"

namespace game {

namespace {
constexpr int kSortingOrder = 900;  // above the game's canvases, below the ads themselves
}

eng::GameObject* BuildAdLoadingPanel(eng::GameObject& parent) {
  auto* panel = eng::GameObject::Create("AdLoadingPanel", &parent);
  panel->SetActive(false);
  eng::RectTransform::Of(*panel);
  panel->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
  panel->AddComponent<eng::CanvasGroup>();  // blocks touches over the whole screen
  panel->AddComponent<PopupButtons>();      // and the popup keys, as it has no buttons

  auto* cover = eng::GameObject::Create("Cover", panel);
  eng::RectTransform::Of(*cover).FillParent();
  cover->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.7f};

  // The text sits on a box of its own, so the game's buttons behind never show through it.
  auto* box = eng::GameObject::Create("Box", panel);
  eng::RectTransform::Of(*box).sizeDelta = {900, 240};
  box->AddComponent<eng::Image>()->color = eng::Color{0.13f, 0.15f, 0.19f, 1};

  auto* label = eng::GameObject::Create("Label", box);
  auto& rect = eng::RectTransform::Of(*label);
  rect.sizeDelta = {800, 120};
  auto* text = label->AddComponent<eng::Text>();
  text->text = "Loading Ad...";
  text->fontSize = 64;
  text->color = eng::Color::White();
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return panel;
}

}  // namespace game

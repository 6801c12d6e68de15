// A world with a player collider that tests walk around, the interaction button singleton and
// helpers that place interactables and area triggers.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "support/WorldFixture.h"

namespace test {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kCharacterLayer = 10;

class InteractionTest : public WorldTest {
 protected:
  // Runs `build` with the lifecycle held, then wakes `root`: fields are set before Awake.
  eng::GameObject* Built(eng::GameObject* root, const std::function<void()>& build) {
    {
      eng::World::LifecycleHold hold(world());
      build();
    }
    world().Awaken(root);
    return root;
  }

  // The interaction button (hidden at first) and its singleton.
  game::ActionRecieverInteract* MakeInteractionButton() {
    auto* holder = eng::GameObject::Create("Interaction");
    Built(holder, [&] {
      auto* buttonObject = eng::GameObject::Create("InteractButton", holder);
      buttonObject->SetActive(false);
      button_ = buttonObject->AddComponent<eng::Button>();
      receiver_ = holder->AddComponent<game::ActionRecieverInteract>();
      receiver_->interectBtn = button_;
    });
    return receiver_;
  }
  bool ButtonShown() const { return button_->gameObject()->activeSelf(); }
  void PressButton() { button_->onClick.Invoke(); }

  // A sphere collider of radius 0.5 on `layer`, at `position`.
  eng::GameObject* MakeBody(const char* name, eng::Vec3 position, int layer = kPlayerLayer) {
    auto* body = eng::GameObject::Create(name);
    body->SetLayer(layer);
    body->transform().SetPosition(position);
    body->AddComponent<eng::SphereCollider>();
    return body;
  }
  void MoveTo(eng::GameObject* body, eng::Vec3 position) { body->transform().SetPosition(position); }

  eng::Button* button_ = nullptr;
  game::ActionRecieverInteract* receiver_ = nullptr;
};

}  // namespace test

// A world with a floor of walkable mesh and characters built in code the way the character
// templates build them: animator, agent, optional path follower, hand items, interaction area,
// indicator, info icon and speech bubble. Fields are set with the lifecycle held, so Awake sees
// them as it does for objects from a file.
#pragma once

#include <string>

#include "engine/character/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/DialogueBox.h"
#include "game/interaction/InteractionFixture.h"

namespace test {

class CharacterTest : public InteractionTest {
 protected:
  // A walkable floor of 40 m by 40 m around the origin, its top at height 0.
  void Floor() {
    auto* g = eng::GameObject::Create("Floor");
    g->transform().localPosition = {0, -0.05f, 0};
    g->AddComponent<eng::NavMeshSurface>()->size = {40, 0.1f, 40};
  }

  // A path whose waypoints are its children, in order.
  eng::WaypointPath* Path(std::initializer_list<eng::Vec3> points) {
    auto* g = eng::GameObject::Create("Path");
    for (eng::Vec3 p : points) eng::GameObject::Create("Point", g)->transform().SetPosition(p);
    return g->AddComponent<eng::WaypointPath>();
  }

  // A customer standing at `at`; with a path follower when `walker` is set.
  game::AiCharHandler* Character(eng::Vec3 at, bool walker = false) {
    auto* root = eng::GameObject::Create("Customer");
    root->transform().SetPosition(at);
    Built(root, [&] {
      handler_ = root->AddComponent<game::AiCharHandler>();
      animator_ = root->AddComponent<eng::Animator>();
      animator_->controller.layers = {"Base", "Trolley", "Basket"};
      agent_ = root->AddComponent<eng::NavMeshAgent>();
      agent_->speed = 2;
      root->AddComponent<eng::CapsuleCollider>();
      handler_->charAnimator = animator_;
      handler_->ai_NavAgent = agent_;
      if (walker) handler_->ai_Navigator = follower_ = root->AddComponent<eng::PathFollower>();
      handler_->ai_handItemsInio = hands_ = Hands(root);
      handler_->ai_InteractionArea = area_ = InteractionArea(root);
      handler_->myOnScreenHudIndicator = indicator_ = eng::GameObject::Create("Indicator", root);
      handler_->infoIcon = icon_ = eng::GameObject::Create("InfoIcon", root);
      handler_->myDialogueBox = bubble_ = Bubble(root);
    });
    return handler_;
  }

  eng::GameObject* Item(const char* name) { return hands_->gameObject()->Find(name); }

  game::AiCharHandler* handler_ = nullptr;
  eng::Animator* animator_ = nullptr;
  eng::NavMeshAgent* agent_ = nullptr;
  eng::PathFollower* follower_ = nullptr;
  game::ItemsInHandInfo* hands_ = nullptr;
  game::GenericInteract* area_ = nullptr;
  eng::GameObject* indicator_ = nullptr;
  eng::GameObject* icon_ = nullptr;
  game::DialogueBox* bubble_ = nullptr;

 private:
  // Trolley, basket (its contents as first child), cash and box; no credit card.
  game::ItemsInHandInfo* Hands(eng::GameObject* root) {
    auto* holder = eng::GameObject::Create("HandItems", root);
    auto* hands = holder->AddComponent<game::ItemsInHandInfo>();
    const std::pair<game::ItemName, const char*> items[] = {{game::ItemName::ShopingTrolly, "Trolley"},
                                                            {game::ItemName::Basket, "Basket"},
                                                            {game::ItemName::Cash, "Cash"},
                                                            {game::ItemName::Box, "Box"}};
    for (auto [name, objectName] : items)
      hands->allItems.push_back({name, eng::GameObject::Create(objectName, holder)});
    eng::GameObject::Create("Contents", holder->Find("Basket"));
    return hands;
  }

  game::GenericInteract* InteractionArea(eng::GameObject* root) {
    auto* g = eng::GameObject::Create("InteractionArea", root);
    g->AddComponent<eng::SphereCollider>();
    return g->AddComponent<game::GenericInteract>();
  }

  game::DialogueBox* Bubble(eng::GameObject* root) {
    auto* g = eng::GameObject::Create("SpeechBubble", root);
    g->AddComponent<eng::RectTransform>();
    auto* canvas = g->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::WorldSpace;
    auto* body = eng::GameObject::Create("Body", g);
    body->AddComponent<eng::RectTransform>();
    auto* label = eng::GameObject::Create("Message", body);
    label->AddComponent<eng::RectTransform>();
    auto* bubble = g->AddComponent<game::DialogueBox>();
    bubble->dialogueBody = body;
    bubble->myRenderCanvas = canvas;
    bubble->msgTxt = label->AddComponent<eng::Text>();
    return bubble;
  }
};

}  // namespace test

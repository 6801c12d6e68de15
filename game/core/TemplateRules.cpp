#include "game/core/TemplateRules.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/characters/AiCharHandler.h"
#include "game/core/Level.h"
#include "game/interaction/AreaEnterTrigger.h"

namespace game {

namespace {

// Some listener set in data calls `method` (the part after "Type.") on `target` with `argument`.
bool Calls(const std::vector<eng::PersistentCall>& calls, const eng::GameObject* target, std::string_view method,
           std::string_view argument) {
  return std::any_of(calls.begin(), calls.end(), [&](const eng::PersistentCall& call) {
    return call.method.ends_with("." + std::string(method)) && call.target && call.target->get() == target &&
           call.argument == argument;
  });
}

}  // namespace

bool TemplateRules::Expect(bool holds, const std::string& problem) {
  if (!holds) problems_.push_back(problem);
  return holds;
}

bool TemplateRules::Hidden(const eng::GameObject* object, const std::string& what) {
  return Expect(!object->activeSelf(), what + " is active on the template; the script shows it at its step");
}

bool TemplateRules::Walker(const eng::Ref<AiCharHandler>& character, const std::string& what) {
  if (!Present(character, what)) return false;
  Expect(static_cast<bool>(character->charAnimator), what + " has no charAnimator");
  Expect(static_cast<bool>(character->ai_NavAgent), what + " has no ai_NavAgent");
  const eng::PathFollower* follower = character->Ai_Navigator();
  if (Expect(follower != nullptr, what + " has no path follower (ai_Navigator)"))
    Expect(follower->path && follower->startOnActivation,
           what + "'s path follower has no path to start walking when the character is activated");
  return true;
}

void TemplateRules::AsksForHelp(const AiCharHandler& character, const std::string& what) {
  Present(character.ai_InteractionArea, what + "'s ai_InteractionArea");
  Present(character.myOnScreenHudIndicator, what + "'s myOnScreenHudIndicator");
  Present(character.infoIcon, what + "'s infoIcon");
  Present(character.myDialogueBox, what + "'s myDialogueBox");
}

void TemplateRules::CarriesBasket(const AiCharHandler& character, const std::string& what) {
  const ItemsInHandInfo* hands = character.ai_handItemsInio.get();
  const ItemsInHandInfo::ItemInHand* basket = hands ? hands->Find(ItemName::Basket) : nullptr;
  Expect(basket && basket->ItemObj, what + " has no basket in its hand items");
}

void TemplateRules::HasLayer(const AiCharHandler& character, int layer, const std::string& what) {
  if (!character.charAnimator) return;
  const eng::AnimatorController& controller = character.charAnimator->controller;
  Expect(character.charAnimator->layerCount() > layer,
         what + "'s animator controller '" + controller.name + "' has " +
             std::to_string(character.charAnimator->layerCount()) + " layer(s); the script raises layer " +
             std::to_string(layer));
}

void TemplateRules::ReportsArrival(const eng::GameObject& marker, const Level& level, const std::string& what) {
  const auto* area = marker.GetComponent<AreaEnterTrigger>();
  Expect(area && Calls(area->OnAreaEnter.persistentCalls(), level.gameObject(), "ReachedInArea", "null"),
         what + " has no area trigger whose OnAreaEnter calls ReachedInArea on the level");
}

void TemplateRules::ClickHides(const eng::GameObject& button, const std::string& what) {
  const auto* control = button.GetComponent<eng::Button>();
  Expect(control && Calls(control->onClick.persistentCalls(), &button, "SetActive", "false"),
         what + "'s click does not hide it (onClick: GameObject.SetActive false on itself); the level waits for that");
}

}  // namespace game

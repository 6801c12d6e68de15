#include "game/levels/TemplateCheck.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/checkout/ProductRow.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/CinCamHandler.h"

namespace game {

namespace {

// "1 entry", "2 entries", "3 children".
std::string Counted(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Rows of the billing screen of the counter levels check out at, or -1 without one.
int BillingRows() {
  const CashCounterManager* counter = CashCounterManager::Instance();
  const auto counter0 = counter && counter->cashcounters.size() > Level::kCheckoutCounter
                            ? counter->cashcounters[Level::kCheckoutCounter].get()
                            : nullptr;
  return counter0 ? static_cast<int>(counter0->counterBillingScreen.itemsDetaileBar.size()) : -1;
}

// Some listener set in data calls `method` (the part after "Type.") on `target` with `argument`.
bool Calls(const std::vector<eng::PersistentCall>& calls, const eng::GameObject* target, std::string_view method,
           std::string_view argument) {
  return std::any_of(calls.begin(), calls.end(), [&](const eng::PersistentCall& call) {
    return call.method.ends_with("." + std::string(method)) && call.target && call.target->get() == target &&
           call.argument == argument;
  });
}

}  // namespace

std::string ProductName(ProductId id) { return "P" + std::to_string(static_cast<int>(id) + 1); }

int ProductsIn(const eng::GameObject* holder) {
  if (!holder) return 0;
  const auto* row = holder->GetComponent<ProductRow>();
  return holder->childCount() > 0 || !row ? holder->childCount() : row->count;
}

eng::GameObject* HandItem(const ItemsInHandInfo* hands, ItemName item) {
  const ItemsInHandInfo::ItemInHand* held = hands ? hands->Find(item) : nullptr;
  return held ? held->ItemObj.get() : nullptr;
}

const eng::GameObject* PlayerBoxGroup(int group) {
  const PlayerManager* pm = PlayerManager::Instance();
  const eng::GameObject* boxObject = HandItem(pm ? pm->playerItemsInfo.get() : nullptr, ItemName::Box);
  if (!boxObject || boxObject->childCount() <= PlayerManager::kBoxProductGroupsChild) return nullptr;
  const eng::GameObject* groups = boxObject->GetChild(PlayerManager::kBoxProductGroupsChild);
  return group >= 0 && group < groups->childCount() ? groups->GetChild(group) : nullptr;
}

bool TemplateCheck::Entries(const std::string& field, size_t held, size_t count) {
  return Need(held >= count,
              field + " holds " + Counted(held, "entry", "entries") + "; the script uses " + std::to_string(count));
}

void TemplateCheck::Managers() {
  Manager<PlayerManager>("PlayerManager");
  Manager<LevelManager>("LevelManager");
  Manager<CashCounterManager>("CashCounterManager");
  Manager<CinCamHandler>("CinCamHandler");
  Manager<GameManager>("GameManager");
}

void TemplateCheck::Destination(const std::string& field, const eng::Ref<eng::GameObject>& marker, const Level& level) {
  if (!Set(field, marker)) return;
  const auto* area = marker->GetComponent<AreaEnterTrigger>();
  Need(area && Calls(area->OnAreaEnter.persistentCalls(), level.gameObject(), "ReachedInArea", "null"),
       field + " has no area trigger whose OnAreaEnter calls ReachedInArea on the level");
}

void TemplateCheck::Children(const std::string& what, const eng::GameObject* object, int count) {
  if (object && object->childCount() < count)
    Add(what + " has " + Counted(static_cast<size_t>(object->childCount()), "child", "children") + "; the script uses child " +
        std::to_string(count - 1));
}

void TemplateCheck::Hidden(const eng::GameObject& object, const std::string& what) {
  Need(!object.activeSelf(), what + " is active on the template; the script shows it at its step");
}

void TemplateCheck::ClickHides(const eng::GameObject& button, const std::string& what) {
  const auto* control = button.GetComponent<eng::Button>();
  Need(control && Calls(control->onClick.persistentCalls(), &button, "SetActive", "false"),
       what + "'s click does not hide it (onClick: GameObject.SetActive false on itself); the level waits for that");
}

void TemplateCheck::ActionHides(const eng::GameObject& object, const std::string& what) {
  const auto* interact = object.GetComponent<GenericInteract>();
  Need(interact && Calls(interact->OnActionPerform.persistentCalls(), &object, "SetActive", "false"),
       what + " has no interaction that hides it (OnActionPerform: GameObject.SetActive false on itself), so it can "
              "never be picked up");
}

const eng::PathFollower* TemplateCheck::Navigator(const AiCharHandler& character, const std::string& what) {
  const eng::PathFollower* follower = character.Ai_Navigator();
  Need(follower != nullptr, what + " has no path follower (ai_Navigator)");
  return follower;
}

bool TemplateCheck::Walker(const std::string& field, const eng::Ref<AiCharHandler>& character) {
  if (!Set(field, character)) return false;
  Set(field + "'s charAnimator", character->charAnimator);
  Set(field + "'s ai_NavAgent", character->ai_NavAgent);
  if (const eng::PathFollower* follower = Navigator(*character, field))
    Need(follower->path && follower->startOnActivation,
         field + "'s path follower has no path to start walking when the character is activated");
  return true;
}

void TemplateCheck::AsksForHelp(const AiCharHandler& character, const std::string& what) {
  Set(what + "'s ai_InteractionArea", character.ai_InteractionArea);
  Set(what + "'s myOnScreenHudIndicator", character.myOnScreenHudIndicator);
  Set(what + "'s infoIcon", character.infoIcon);
  Set(what + "'s myDialogueBox", character.myDialogueBox);
}

void TemplateCheck::Carries(const AiCharHandler& character, ItemName item, const char* itemText, const std::string& what) {
  Need(HandItem(character.ai_handItemsInio.get(), item) != nullptr,
       what + " has no " + itemText + " in its hand items");
}

void TemplateCheck::HasLayer(const AiCharHandler& character, int layer, const std::string& what) {
  if (!character.charAnimator) return;
  const eng::AnimatorController& controller = character.charAnimator->controller;
  Need(character.charAnimator->layerCount() > layer,
       what + "'s animator controller '" + controller.name + "' has " +
           std::to_string(character.charAnimator->layerCount()) + " layer(s); the script raises layer " +
           std::to_string(layer));
}

void TemplateCheck::Products(const std::string& what, const eng::GameObject* holder, int count) {
  const int held = ProductsIn(holder);
  if (held < count)
    Add(what + " holds " + std::to_string(held) + " product(s); the refill waits for " + std::to_string(count) +
        " drops");
}

void TemplateCheck::Bought(const std::string& customerField, const eng::Ref<AiCharHandler>& customer, ItemName item,
                           const char* itemText, const std::vector<ProductId>& bought) {
  if (!Set(customerField, customer)) return;
  const eng::GameObject* carried = HandItem(customer->ai_handItemsInio.get(), item);
  const std::string what = customerField + "'s " + itemText;
  if (!carried || carried->childCount() == 0) {
    Add(what + " has no product holder (its first child)");
    return;
  }
  const eng::GameObject* holder = carried->GetChild(0);
  if (static_cast<size_t>(holder->childCount()) != bought.size())
    Add(what + " holds " + Counted(static_cast<size_t>(holder->childCount()), "product", "products") + " and its list " +
        std::to_string(bought.size()));
  for (int i = 0; i < holder->childCount() && static_cast<size_t>(i) < bought.size(); ++i)
    if (holder->GetChild(i)->name() != ProductName(bought[static_cast<size_t>(i)]))
      Add(what + " product " + std::to_string(i) + " is '" + holder->GetChild(i)->name() + "', its list says " +
          ProductName(bought[static_cast<size_t>(i)]));
  if (const int rows = BillingRows(); rows >= 0 && bought.size() > static_cast<size_t>(rows))
    Add(customerField + " buys " + Counted(bought.size(), "product", "products") + "; the billing screen has " +
        std::to_string(rows) + " rows");
}

}  // namespace game

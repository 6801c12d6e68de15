#include "game/levels/TemplateCheck.h"

#include "engine/core/Log.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/checkout/ProductRow.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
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

}  // namespace

std::string ProductName(ProductId id) { return "P" + std::to_string(static_cast<int>(id) + 1); }

int ProductsIn(const eng::GameObject* holder) {
  if (!holder) return 0;
  const auto* row = holder->GetComponent<ProductRow>();
  return holder->childCount() > 0 || !row ? holder->childCount() : row->count;
}

const eng::GameObject* PlayerBoxGroup(int group) {
  const PlayerManager* pm = PlayerManager::Instance();
  const ItemsInHandInfo* hands = pm ? pm->playerItemsInfo.get() : nullptr;
  const ItemsInHandInfo::ItemInHand* box = hands ? hands->Find(ItemName::Box) : nullptr;
  const eng::GameObject* boxObject = box ? box->ItemObj.get() : nullptr;
  if (!boxObject || boxObject->childCount() <= PlayerManager::kBoxProductGroupsChild) return nullptr;
  const eng::GameObject* groups = boxObject->GetChild(PlayerManager::kBoxProductGroupsChild);
  return group >= 0 && group < groups->childCount() ? groups->GetChild(group) : nullptr;
}

void TemplateCheck::Entries(const std::string& field, size_t held, size_t count) {
  if (held < count) Add(field + " holds " + Counted(held, "entry", "entries") + "; the script uses " + std::to_string(count));
}

void TemplateCheck::Destination(const std::string& field, const eng::Ref<eng::GameObject>& marker) {
  Set(field, marker);
  if (marker) Need(marker->GetComponent<AreaEnterTrigger>() != nullptr, field + " has no AreaEnterTrigger to report the arrival");
}

void TemplateCheck::Children(const std::string& what, const eng::GameObject* object, int count) {
  if (object && object->childCount() < count)
    Add(what + " has " + Counted(static_cast<size_t>(object->childCount()), "child", "children") + "; the script uses child " +
        std::to_string(count - 1));
}

void TemplateCheck::Products(const std::string& what, const eng::GameObject* holder, int count) {
  const int held = ProductsIn(holder);
  if (held < count)
    Add(what + " holds " + std::to_string(held) + " product(s); the refill waits for " + std::to_string(count) +
        " drops");
}

void TemplateCheck::Bought(const std::string& customerField, const eng::Ref<AiCharHandler>& customer, ItemName item,
                           const char* itemText, const std::vector<ProductId>& bought) {
  Set(customerField, customer);
  if (!customer) return;
  const ItemsInHandInfo* hands = customer->ai_handItemsInio.get();
  const ItemsInHandInfo::ItemInHand* held = hands ? hands->Find(item) : nullptr;
  const eng::GameObject* carried = held ? held->ItemObj.get() : nullptr;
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

void TemplateCheck::Managers() {
  if (!PlayerManager::Instance()) Add("the scene has no PlayerManager");
  if (!LevelManager::Instance()) Add("the scene has no LevelManager");
  if (!CashCounterManager::Instance()) Add("the scene has no CashCounterManager");
  if (!CinCamHandler::Instance()) Add("the scene has no CinCamHandler");
  if (!GameManager::Instance()) Add("the scene has no GameManager");
}

}  // namespace game

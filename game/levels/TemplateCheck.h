// What a level template must hold for its script to play through, gathered for the asset check:
// each problem names the field, child or count that is missing, so a short template is reported
// by `--check-assets`, and by the level when it is played, instead of the script stopping at a
// null or an index past the end. Each rule answers whether it held, so a check goes on into what
// it has seen.
#pragma once

#include <cstddef>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/ItemName.h"
#include "game/checkout/ProductDetail.h"

namespace game {

class AiCharHandler;
class ItemsInHandInfo;
class Level;

class TemplateCheck {
 public:
  std::vector<std::string> problems;

  void Add(std::string problem) { problems.push_back(std::move(problem)); }
  // `ok`, or the problem `what`.
  bool Need(bool ok, const std::string& what) {
    if (!ok) Add(what);
    return ok;
  }

  template <class T>
  bool Set(const std::string& field, const eng::Ref<T>& ref) {
    return Need(static_cast<bool>(ref), field + " is not set");
  }
  // The list holds at least `count` entries, each of them set.
  template <class T>
  bool SetEntries(const std::string& field, const std::vector<eng::Ref<T>>& list, size_t count) {
    bool ok = Entries(field, list.size(), count);
    for (size_t i = 0; i < list.size() && i < count; ++i) ok = Set(field + "[" + std::to_string(i) + "]", list[i]) && ok;
    return ok;
  }
  bool Entries(const std::string& field, size_t held, size_t count);
  // The scene holds the manager `M`, named `name`.
  template <class M>
  bool Manager(const std::string& name) {
    return Need(M::Instance() != nullptr, "the scene has no " + name);
  }
  // The gameplay scene's managers the story scripts use are there.
  void Managers();

  // A destination marker is set and its area trigger reports an entry to `level` (ReachedInArea).
  void Destination(const std::string& field, const eng::Ref<eng::GameObject>& marker, const Level& level);
  // `what` has at least `count` children (the script uses child count - 1).
  void Children(const std::string& what, const eng::GameObject* object, int count);
  // Inactive on the template: the script shows it at its step.
  void Hidden(const eng::GameObject& object, const std::string& what);
  // A click of the button on `button` hides that object.
  void ClickHides(const eng::GameObject& button, const std::string& what);
  // Using the interactable on `object` hides that object.
  void ActionHides(const eng::GameObject& object, const std::string& what);

  // The character's path follower, or null.
  const eng::PathFollower* Navigator(const AiCharHandler& character, const std::string& what);
  // A character that walks its own path once activated: animator, agent, path follower and path.
  bool Walker(const std::string& field, const eng::Ref<AiCharHandler>& character);
  // The parts a character shows while it asks for help, and its speech bubble.
  void AsksForHelp(const AiCharHandler& character, const std::string& what);
  // The character holds the hand item `item` (a `itemText`).
  void Carries(const AiCharHandler& character, ItemName item, const char* itemText, const std::string& what);
  void HasLayer(const AiCharHandler& character, int layer, const std::string& what);

  // A holder of products shows at least `count` of them (a refill waits for that many drops).
  void Products(const std::string& what, const eng::GameObject* holder, int count);
  // The customer's hand item `item` (a `itemText`) has a first child whose children are the
  // models of `bought`, one per id in list order and named by it, and the counter's screen has
  // a row for each.
  void Bought(const std::string& customerField, const eng::Ref<AiCharHandler>& customer, ItemName item,
              const char* itemText, const std::vector<ProductId>& bought);
};

// "P1" ... "P9": the name a product's model carries in a basket or trolley.
std::string ProductName(ProductId id);
// Products a holder shows: its models, or those its row makes once the scene wakes.
int ProductsIn(const eng::GameObject* holder);
// The object of the hand item `item` among `hands`, or null.
eng::GameObject* HandItem(const ItemsInHandInfo* hands, ItemName item);
// The product group `group` of the box the player carries, or null.
const eng::GameObject* PlayerBoxGroup(int group);

}  // namespace game

// What a level template must hold for its script to play through, gathered for the asset check:
// each problem names the field, child or count that is missing, so a short template is reported
// by `--check-assets`, and by the level when it is played, instead of the script stopping at a
// null or an index past the end.
#pragma once

#include <cstddef>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/characters/ItemName.h"
#include "game/checkout/ProductDetail.h"

namespace game {

class AiCharHandler;
class Level;

class TemplateCheck {
 public:
  std::vector<std::string> problems;

  void Add(std::string problem) { problems.push_back(std::move(problem)); }
  // `ok`, or the problem `what`.
  void Need(bool ok, const std::string& what) {
    if (!ok) Add(what);
  }

  template <class T>
  void Set(const std::string& field, const eng::Ref<T>& ref) {
    if (!ref) Add(field + " is not set");
  }
  // The list holds at least `count` entries, each of them set.
  template <class T>
  void SetEntries(const std::string& field, const std::vector<eng::Ref<T>>& list, size_t count) {
    Entries(field, list.size(), count);
    for (size_t i = 0; i < list.size() && i < count; ++i) Set(field + "[" + std::to_string(i) + "]", list[i]);
  }
  void Entries(const std::string& field, size_t held, size_t count);
  // A destination marker is set and its area reports the arrival.
  void Destination(const std::string& field, const eng::Ref<eng::GameObject>& marker);
  // `what` has at least `count` children (the script uses child count - 1).
  void Children(const std::string& what, const eng::GameObject* object, int count);
  // A holder of products shows at least `count` of them (a refill waits for that many drops).
  void Products(const std::string& what, const eng::GameObject* holder, int count);
  // The customer's hand item `item` (a `itemText`) has a first child whose children are the
  // models of `bought`, one per id in list order and named by it, and the counter's screen has
  // a row for each.
  void Bought(const std::string& customerField, const eng::Ref<AiCharHandler>& customer, ItemName item,
              const char* itemText, const std::vector<ProductId>& bought);
  // The gameplay scene's managers the story scripts use are there.
  void Managers();
};

// "P1" ... "P9": the name a product's model carries in a basket or trolley.
std::string ProductName(ProductId id);
// Products a holder shows: its models, or those its row makes once the scene wakes.
int ProductsIn(const eng::GameObject* holder);
// The product group `group` of the box the player carries, or null.
const eng::GameObject* PlayerBoxGroup(int group);

}  // namespace game

// The rules level scripts' template checks are made of: each names what it finds missing, so
// `--check-assets` says what keeps a template from being played through, and the script itself
// can rely on what the rules have seen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class AiCharHandler;
class Level;

class TemplateRules {
 public:
  explicit TemplateRules(std::vector<std::string>& problems) : problems_(problems) {}

  template <class T>
  bool Present(const eng::Ref<T>& reference, const std::string& what) {
    return Expect(static_cast<bool>(reference), what + " is not set");
  }
  // The list holds at least `count` entries, each set.
  template <class T>
  bool AtLeast(const std::vector<eng::Ref<T>>& list, size_t count, const std::string& what) {
    size_t set = 0;
    while (set < list.size() && list[set]) ++set;
    return Expect(set >= count, what + " holds " + std::to_string(set) + " entries; the script uses " +
                                    std::to_string(count));
  }
  // Inactive on the template: the script shows it at its step.
  bool Hidden(const eng::GameObject* object, const std::string& what);
  // A character that walks its own path once activated: animator, agent, path follower and path.
  bool Walker(const eng::Ref<AiCharHandler>& character, const std::string& what);
  // The parts a character shows while it asks for help, and its speech bubble.
  void AsksForHelp(const AiCharHandler& character, const std::string& what);
  void CarriesBasket(const AiCharHandler& character, const std::string& what);
  void HasLayer(const AiCharHandler& character, int layer, const std::string& what);
  // The marker's area trigger reports an entry to `level` (ReachedInArea).
  void ReportsArrival(const eng::GameObject& marker, const Level& level, const std::string& what);
  // A click of the button on `button` hides that object.
  void ClickHides(const eng::GameObject& button, const std::string& what);

 private:
  bool Expect(bool holds, const std::string& problem);

  std::vector<std::string>& problems_;
};

}  // namespace game

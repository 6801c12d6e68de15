// The gameplay scene with a test level template in place of the story levels: the player stands
// in view of counter 0, a customer with a basket of three products waits at it, and the level's
// script hands the customer to the counter (GameEndWithCashCounter) and finishes the level.
// Everything the test does to the game goes through scripted taps on the real buttons.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "game/characters/AiCharHandler.h"
#include "game/checkout/CashCounterManager.h"
#include "game/checkout/ProductManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/ui/GameFlowTest.h"
#include "support/TempDir.h"

namespace test {

class CheckoutTestLevel : public game::Level {
 public:
  eng::Ref<game::AiCharHandler> customer;
  std::vector<game::ProductId> currentcustomerproduct;

 protected:
  void OnAwake() override {}
  void OnEnabl() override {}
  void OnStart() override { StartWithPlayerView(); }
  eng::Routine StartLevel() override {
    co_await eng::WaitUntil([this] { return canStartLevel; });
    if (customer) customer->SetBasketInHand(true);
    if (game::CashCounterManager* counter = CcM()) counter->currentcustomerproduct = currentcustomerproduct;
    co_await GameEndWithCashCounter(customer, true);
  }
};

// A level that only opens and then leaves the test to start its routines, and its first-level
// twin, which asks for a rating when it finishes.
class IdleTestLevel : public CheckoutTestLevel {
 protected:
  eng::Routine StartLevel() override { co_await eng::WaitUntil([this] { return canStartLevel; }); }
};

class RatingTestLevel : public IdleTestLevel {
 protected:
  bool AsksForRating() const override { return true; }
};

class CheckoutFlowTest : public GameFlowTest {
 protected:
  static constexpr const char* kTemplate = SM_TEST_DATA_DIR "/levels/CheckoutLevel.json";

  CheckoutFlowTest() {
    auto& registry = eng::data::ComponentRegistry::Global();
    registry.Register<CheckoutTestLevel>("CheckoutTestLevel")
        .Inherits(*registry.Find("Level"))
        .Field("customer", &CheckoutTestLevel::customer)
        .Field("currentcustomerproduct", &CheckoutTestLevel::currentcustomerproduct);
    const eng::data::TypeInfo& checkout = *registry.Find("CheckoutTestLevel");
    registry.Register<IdleTestLevel>("IdleTestLevel").Inherits(checkout);
    registry.Register<RatingTestLevel>("RatingTestLevel").Inherits(checkout);
    UseLevel("CheckoutTestLevel");
  }

  // The template with its script replaced by `type`, at both indices (index 1 skips the intro).
  void UseLevel(const std::string& type) {
    std::ifstream file(kTemplate);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string original = R"("type": "CheckoutTestLevel")";
    text.replace(text.find(original), original.size(), R"("type": ")" + type + R"(")");
    for (const char* name : {"Level_0.json", "Level_1.json"}) WriteFile(assets_ / "SuperMarket_Levels" / name, text);
    eng::data::Resources::ClearCache();
  }

  void Play() {
    game::LevelManager::SetCurrentLevel(1);
    LoadScene(kGameplay);
  }

  game::CashCounterManager& Counter() { return *game::CashCounterManager::Instance(); }
  game::CashCounterInfo& Counter0() { return *Counter().cashcounters.at(0); }
  template <class T = CheckoutTestLevel>
  T& Level() {
    return *game::LevelManager::Instance()->currentPlayingLevel->GetComponent<T>();
  }

  static bool Visible(const eng::Ref<eng::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
  }
  // Waits (at most `maxSeconds`) for the button to show and taps it; the frames waited, or -1.
  int TapWhenShown(const eng::Ref<eng::Button>& button, double maxSeconds = 30) {
    const int waited = FramesUntil([&] { return Visible(button); }, static_cast<int>(maxSeconds * 60));
    if (waited >= 0) TapAt(eng::RectTransform::Of(*button->gameObject()).screenRect().center());
    return waited;
  }
  // The catalogue record of the i-th product the customer bought.
  game::ProductDetail Bought(size_t i) {
    return game::ProductManager::Instance()->GetProductDetail(Level().currentcustomerproduct.at(i));
  }
};

}  // namespace test

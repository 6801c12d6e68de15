// The checkout in the gameplay scene: a customer with a basket of four at counter 0, the player
// seated, every checkout button pressed as soon as it shows, the next customer served when one
// is done. One whole world frame of game logic (no drawing) during the checkout.
// Goal: at most 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include "GameplayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "game/characters/AiCharHandler.h"
#include "game/checkout/CashCounterManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct StoreAtTheCounter {
  eng::World world;
  game::CashCounterManager* counter = nullptr;
  int served = 0;

  StoreAtTheCounter() {
    if (!bench::LoadGameplayScene(world)) return;
    world.Run(2, kStep);
    counter = game::CashCounterManager::Instance();
    if (!counter) return;
    SendCustomer();
    counter->InterectedWithCounter(0);
  }

  void SendCustomer() {
    eng::GameObject* person = eng::data::Instantiate(eng::data::Resources::Load("Characters/Customer_A"));
    person->transform().SetPosition({8.8f, 0, 24});
    auto* customer = person->GetComponent<game::AiCharHandler>();
    customer->SetBasketInHand(true);
    counter->currentCustomer = customer;
    counter->currentcustomerproduct = {game::ProductId::P1, game::ProductId::P2, game::ProductId::P3,
                                       game::ProductId::P4};
    counter->DoneWithCustomer = false;
  }

  // The player presses whichever checkout button is showing.
  void PressShownButton() {
    for (const auto& button : {counter->CheckCustomerBtn, counter->machineStartIndicator, counter->scannerBtn,
                               counter->generateBillBtn, counter->collectCashBtn})
      if (button && button->gameObject()->activeInHierarchy()) button->onClick.Invoke();
  }

  bool NextCustomerDue() const { return counter->DoneWithCustomer; }
  void ServeNext() {
    world.Destroy(counter->currentCustomer->gameObject());
    SendCustomer();
    counter->StartCheckOutProcessMEthod();
    ++served;
  }
};

void BM_CheckoutFrame(benchmark::State& state) {
  StoreAtTheCounter store;
  if (!store.counter) return state.SkipWithError("the gameplay scene or its counter did not load");
  for (auto _ : state) {
    if (store.NextCustomerDue()) {
      state.PauseTiming();
      store.ServeNext();
      state.ResumeTiming();
    }
    store.PressShownButton();
    store.world.Step(kStep);
  }
  state.counters["checkouts_done"] = store.served;
  state.counters["rows_billed"] = store.counter->nextProductIndex;
}
BENCHMARK(BM_CheckoutFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

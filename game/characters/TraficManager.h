// Street traffic: from half a second after its first frame, for as long as the scene lives, one
// car every two to nine seconds drives along the street from one of its two ends. Each spawn
// point's forward axis is a driving direction; a car drives `travelingLength` metres along it in
// `travelTime` seconds at constant speed, then switches off and waits in its kind's pool.
// Pools start empty and grow only when every car of a kind is out driving, so the number of cars
// stays at the most of one kind ever on the street at once. A reused car keeps the spawn point it
// was first made under.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "game/core/Singleton.h"

namespace game {

class TraficManager : public Singleton<TraficManager> {
 public:
  struct CarPool {
    eng::data::Template carPrefabs;
    std::vector<eng::Ref<eng::GameObject>> pool;  // the cars of this kind made so far

    // Forgets every car: the pool starts empty.
    void Init();
    // A new car under `point`, placed as the template places it locally; added to the pool.
    // Null when the template does not build.
    eng::GameObject* SpawnNewCar(eng::GameObject* point);
  };

  std::vector<eng::Ref<eng::GameObject>> spawnpoints;  // the two street ends, 0 and 1
  std::vector<CarPool> carsPool;                       // one entry per kind of car
  int32_t travelingLength = 70;                        // metres
  int32_t travelTime = 10;                             // seconds

  eng::Routine KeepTraficRunning();
  // Sends one car of a random kind from a random side.
  void SpawnCar();
  // A free car of kind `index` (put back to its spawn point), else a new one at spawn point
  // `side`; null when the car cannot be made.
  eng::GameObject* GetCar(int index, int side);

 protected:
  void Start() override;

 private:
  // True when the scene gave what traffic needs; logs what is missing otherwise.
  bool HasStreet() const;
  void Drive(eng::GameObject* car) const;
};

}  // namespace game

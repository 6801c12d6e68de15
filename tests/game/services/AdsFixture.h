// The ads manager in a world with the ad-service stand-ins, for the ad layer's tests.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsPublisherConfig.h"
#include "support/AdServicesFixture.h"

namespace test {

class AdsManagerTest : public AdServicesTest {
 protected:
  ~AdsManagerTest() override { game::AdsPublisherConfig::Clear(); }

  // Starts the stand-ins and places a manager (test identifiers unless the test changes it);
  // its start-up begins on the next frame.
  game::AdsManager* StartManager() {
    StartServices();
    return PlaceManager();
  }
  // A manager taking the clients in force now.
  game::AdsManager* PlaceManager() {
    manager_ = eng::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    manager_->IsTesting = true;
    return manager_;
  }

  // Log lines from index `from` on whose text starts with one of `prefixes`.
  std::vector<std::string> LinesStartingWith(size_t from, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    const auto lines = log_->Entries();
    for (size_t i = from; i < lines.size(); ++i)
      for (const auto& prefix : prefixes)
        if (lines[i].message.rfind(prefix, 0) == 0) {
          out.push_back(lines[i].message);
          break;
        }
    return out;
  }
  size_t LogSize() { return log_->Entries().size(); }

  game::AdsManager* manager_ = nullptr;
};

}  // namespace test

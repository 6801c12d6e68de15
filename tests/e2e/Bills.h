// The bills of a story run: what the billing screen showed, checkout by checkout, as the bot
// read it, and what a customer's products cost by the store's catalogue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StoryRun.h"

namespace test {

struct BillRow {
  std::string name, price;
  bool operator==(const BillRow&) const = default;
};

struct Bill {
  std::vector<BillRow> rows;
  std::string total;  // the last total shown
  bool operator==(const Bill&) const = default;
};

// A file of the assets folder, as JSON.
nlohmann::json ReadAsset(const std::filesystem::path& assets, const std::string& file);
// The first component of `type` anywhere in a scene or template object tree, or null.
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type);
// The bill of the products listed under `field` of the `type` component of `levelTemplate`,
// priced by the gameplay scene's catalogue.
Bill CatalogueBill(const std::filesystem::path& assets, const std::string& levelTemplate, const std::string& type,
                   const std::string& field);
// The bills the run's billing screen showed, in order; a bill begins with its first row.
std::vector<Bill> BillsSeen(const StoryRun& run);

}  // namespace test

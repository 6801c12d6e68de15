// The bill a story level's checkout must show, priced from the level's template and the store's
// catalogue, and the bill the bot read off the billing screen.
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
  int total = 0;
};

// A JSON asset of `assets` (a scene or a template), comments allowed.
nlohmann::json ReadAsset(const std::filesystem::path& assets, const std::string& file);

// The rows the bill must show: the `customerproductIds` of the `levelType` script in
// `templateFile` as the gameplay scene's catalogue prices them.
Bill ExpectedBill(const std::filesystem::path& assets, const std::string& templateFile, const std::string& levelType);

// What the billing screen showed, row by row, and its last total, as the bot read them.
std::vector<BillRow> BillSeen(const StoryRun& run);
std::string TotalSeen(const StoryRun& run);

}  // namespace test

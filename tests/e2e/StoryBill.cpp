#include "StoryBill.h"

#include "support/TempDir.h"

namespace test {

namespace {

// The first component of `type` anywhere in a scene or template object tree.
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (c.value("type", "") == type) return &c;
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

// The text of a "sees" line: `sees "TEXT" at PATH`.
std::string SeenText(const std::string& line) { return line.substr(6, line.rfind("\" at ") - 6); }

}  // namespace

nlohmann::json ReadAsset(const std::filesystem::path& assets, const std::string& file) {
  return nlohmann::json::parse(ReadFile(assets / file), nullptr, false, true);
}

Bill ExpectedBill(const std::filesystem::path& assets, const std::string& templateFile, const std::string& levelType) {
  const nlohmann::json level = ReadAsset(assets, templateFile);
  const nlohmann::json scene = ReadAsset(assets, "scenes/2-MainGamePlay.json");
  const nlohmann::json* catalogue = nullptr;
  for (const auto& root : scene["objects"])
    if (!catalogue) catalogue = FindComponent(root, "ProductManager");
  const nlohmann::json* script = FindComponent(level, levelType);
  Bill bill;
  if (!catalogue || !script) return bill;
  for (const auto& id : script->at("customerproductIds"))
    for (const auto& product : catalogue->at("productDetail"))
      if (product["p_Id"] == id) {
        bill.rows.push_back({product["p_name"], std::to_string(product["price"].get<int>())});
        bill.total += product["price"].get<int>();
      }
  return bill;
}

std::vector<BillRow> BillSeen(const StoryRun& run) {
  std::vector<BillRow> rows;
  for (const std::string& line : run.Lines("sees ")) {
    const size_t at = line.find("ScreenCanvas/Row");
    if (at == std::string::npos) continue;
    const size_t row = std::stoul(line.substr(at + 16));
    if (rows.size() <= row) rows.resize(row + 1);
    if (line.ends_with("/Name")) rows[row].name = SeenText(line);
    if (line.ends_with("/Price")) rows[row].price = SeenText(line);
  }
  return rows;
}

std::string TotalSeen(const StoryRun& run) {
  std::string total;
  for (const std::string& line : run.Lines("sees "))
    if (line.ends_with("TotalBar/TotalAmount")) total = SeenText(line);
  return total;
}

}  // namespace test

#include "Bills.h"

#include "support/TempDir.h"

namespace test {

nlohmann::json ReadAsset(const std::filesystem::path& assets, const std::string& file) {
  return nlohmann::json::parse(ReadFile(assets / file), nullptr, false, true);
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (c.value("type", "") == type) return &c;
  if (object.contains("children"))
    for (const auto& child : object["children"])
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

Bill CatalogueBill(const std::filesystem::path& assets, const std::string& levelTemplate, const std::string& type,
                   const std::string& field) {
  const nlohmann::json level = ReadAsset(assets, levelTemplate);
  const nlohmann::json scene = ReadAsset(assets, "scenes/2-MainGamePlay.json");
  const nlohmann::json* catalogue = nullptr;
  for (const auto& root : scene["objects"])
    if (!catalogue) catalogue = FindComponent(root, "ProductManager");
  const nlohmann::json* script = FindComponent(level, type);
  Bill bill;
  if (!catalogue || !script) return bill;
  int total = 0;
  for (const auto& id : script->at(field))
    for (const auto& product : catalogue->at("productDetail"))
      if (product["p_Id"] == id) {
        bill.rows.push_back({product["p_name"], std::to_string(product["price"].get<int>())});
        total += product["price"].get<int>();
      }
  bill.total = std::to_string(total);
  return bill;
}

std::vector<Bill> BillsSeen(const StoryRun& run) {
  std::vector<Bill> bills;
  for (const std::string& line : run.Lines("sees ")) {
    const std::string text = line.substr(6, line.rfind("\" at ") - 6);
    if (line.ends_with("TotalBar/TotalAmount") && !bills.empty()) bills.back().total = text;
    const size_t at = line.find("ScreenCanvas/Row");
    if (at == std::string::npos) continue;
    const size_t row = std::stoul(line.substr(at + 16));
    if (row == 0 && line.ends_with("/Name")) bills.emplace_back();
    if (bills.empty()) continue;
    std::vector<BillRow>& rows = bills.back().rows;
    if (rows.size() <= row) rows.resize(row + 1);
    if (line.ends_with("/Name")) rows[row].name = text;
    if (line.ends_with("/Price")) rows[row].price = text;
  }
  return bills;
}

}  // namespace test

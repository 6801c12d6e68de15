// Loading the store links and reading the one-time flags.
#include "game/core/SharedPref.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace game {

namespace {

using Json = nlohmann::json;

bool IsWebAddress(const std::string& text) {
  return text.starts_with("https://") || text.starts_with("http://");
}

// The address under `key`, or "" after logging what is wrong with it.
std::string ReadLink(const Json& doc, const std::string& key, const std::string& file) {
  auto it = doc.find(key);
  std::string problem = it == doc.end()      ? "is missing"
                        : !it->is_string()   ? "is not a string"
                        : !IsWebAddress(*it) ? "is not an http(s) address"
                                             : "";
  if (problem.empty()) return it->get<std::string>();
  eng::Log::Error(file + ": /" + key + ": the link " + problem + ".");
  return "";
}

}  // namespace

bool SharedPref::LoadLinks(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Error(name + ": the store links cannot be read.");
    return false;
  }
  Json doc;
  try {
    doc = Json::parse(in);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    eng::Log::Error(name + ": " + what.substr(what.find(']') + 2));  // drops the library's tag
    return false;
  }
  if (!doc.is_object()) {
    eng::Log::Error(name + ": the top level is not an object.");
    return false;
  }
  std::string moreGames = ReadLink(doc, "developerPage", name);
  std::string rateUs = ReadLink(doc, "gamePage", name);
  if (moreGames.empty() || rateUs.empty()) return false;
  MoreGamesUrl = std::move(moreGames);
  RateUsUrl = std::move(rateUs);
  return true;
}

bool SharedPref::IsFlagSet(const std::string& key) { return eng::Prefs::GetString(key, "false") == "true"; }

void SharedPref::SetFlag(const std::string& key) { eng::Prefs::SetString(key, "true"); }

}  // namespace game

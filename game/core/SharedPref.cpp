// Loading the store links and reading the one-time flags.
#include "game/core/SharedPref.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/data/JsonFile.h"

namespace game {

namespace {

using eng::data::Json;

bool IsWebAddress(const std::string& text) {
  return text.starts_with("https://") || text.starts_with("http://");
}

// The address under `key`, or "" after logging what is wrong with it.
std::string ReadLink(const Json& doc, const std::string& key, const std::string& file) {
  auto it = doc.find(key);
  // The order of the tests matters: `it` may be dereferenced only once it is known not to be the
  // end, and IsWebAddress is reached only for a string. An empty link fails that last test, so ""
  // from ReadLink always means failure.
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
  std::string error;
  std::optional<Json> loaded = eng::data::LoadJsonFile(file, error);
  if (!loaded) {
    eng::Log::Error(error);
    return false;
  }
  const Json& doc = *loaded;
  if (!doc.is_object()) {
    eng::Log::Error(name + ": the top level is not an object.");
    return false;
  }
  // All three links are read before any is judged, so one run logs every bad link. The members are
  // assigned only after all three passed, which keeps old and new links from mixing.
  std::string moreGames = ReadLink(doc, "developerPage", name);
  std::string rateUs = ReadLink(doc, "gamePage", name);
  std::string privacy = ReadLink(doc, "privacyPolicy", name);
  if (moreGames.empty() || rateUs.empty() || privacy.empty()) return false;
  MoreGamesUrl = std::move(moreGames);
  RateUsUrl = std::move(rateUs);
  PrivacyPolicyUrl = std::move(privacy);
  return true;
}

// A key that was never stored reads as "false", so a flag starts out unset.
bool SharedPref::IsFlagSet(const std::string& key) { return eng::Prefs::GetString(key, "false") == "true"; }

void SharedPref::SetFlag(const std::string& key) { eng::Prefs::SetString(key, "true"); }

}  // namespace game

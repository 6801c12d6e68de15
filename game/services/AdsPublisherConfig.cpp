// Reads the publisher's ad identifiers; the first fault found is logged with its key.
#include "game/services/AdsPublisherConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Faults are texts "<file>: <key>: <what>"; empty while none.
struct Reading {
  std::string file;
  std::string fault;

  void Fail(const std::string& key, const std::string& what) {
    if (fault.empty()) fault = file + ": " + key + ": " + what;
  }
};

std::optional<std::string> ReadText(const Json& j, const std::string& key, Reading& r) {
  if (!j.contains(key)) return std::nullopt;
  if (!j[key].is_string()) {
    r.Fail(key, "expected a text");
    return std::nullopt;
  }
  return j[key].get<std::string>();
}

std::optional<AdsManager::AdmobIds> ReadUnits(const Json& doc, const std::string& key, Reading& r) {
  if (!doc.contains(key)) return std::nullopt;
  const Json& j = doc[key];
  if (!j.is_object()) {
    r.Fail(key, "expected an object of ad units");
    return std::nullopt;
  }
  AdsManager::AdmobIds ids;
  std::pair<const char*, std::string*> fields[] = {{"BannerID", &ids.BannerID},
                                                   {"InterID", &ids.InterID},
                                                   {"RewardedID", &ids.RewardedID},
                                                   {"AppOpenID", &ids.AppOpenID},
                                                   {"NativeID", &ids.NativeID}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (auto& [name, slot] : fields)
      if (it.key() == name) {
        known = true;
        if (it->is_string())
          *slot = it->get<std::string>();
        else
          r.Fail(key + "." + name, "expected a text");
      }
    if (!known) r.Fail(key + "." + it.key(), "unknown ad unit");
  }
  return ids;
}

}  // namespace

AdsPublisherConfig& AdsPublisherConfig::Current() {
  static AdsPublisherConfig current;
  return current;
}

bool AdsPublisherConfig::Load(const std::filesystem::path& file) {
  Reading r{file.string(), ""};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Error(r.file + ": the ad identifiers cannot be read.");
    return false;
  }
  const Json doc = Json::parse(in, nullptr, false, /*ignore_comments=*/true);
  if (!doc.is_object()) {
    eng::Log::Error(r.file + ": expected a JSON object of ad identifiers.");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "AdmobAndroidLiveID" && it.key() != "AdmobIosLiveID" && it.key() != "UnityID_Adroid" &&
        it.key() != "UnityID_iOS")
      r.Fail(it.key(), "unknown key");
  AdsPublisherConfig read;
  read.AdmobAndroidLiveID = ReadUnits(doc, "AdmobAndroidLiveID", r);
  read.AdmobIosLiveID = ReadUnits(doc, "AdmobIosLiveID", r);
  read.UnityID_Adroid = ReadText(doc, "UnityID_Adroid", r);
  read.UnityID_iOS = ReadText(doc, "UnityID_iOS", r);
  if (!r.fault.empty()) {
    eng::Log::Error(r.fault);
    return false;
  }
  Current() = read;
  return true;
}

void AdsPublisherConfig::Clear() { Current() = {}; }

void AdsPublisherConfig::ApplyTo(AdsManager& manager) {
  const AdsPublisherConfig& c = Current();
  if (c.AdmobAndroidLiveID) manager.AdmobAndroidLiveID = *c.AdmobAndroidLiveID;
  if (c.AdmobIosLiveID) manager.AdmobIosLiveID = *c.AdmobIosLiveID;
  if (c.UnityID_Adroid) manager.UnityID_Adroid = *c.UnityID_Adroid;
  if (c.UnityID_iOS) manager.UnityID_iOS = *c.UnityID_iOS;
}

}  // namespace game

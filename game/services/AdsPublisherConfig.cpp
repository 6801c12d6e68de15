// Reads the publisher's ad identifiers; every fault is logged with its key, and the valid
// identifiers are kept.
#include "game/services/AdsPublisherConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Every fault is logged as "<file>: <key>: <what>", the first kMaxReportedProblems of them.
struct Reading {
  std::string file;
  size_t faults = 0;

  // The counter rises even when nothing is logged, because Load's result and ReportUnlogged both
  // need the full number of faults.
  void Fail(const std::string& key, const std::string& what) {
    if (faults++ < eng::data::kMaxReportedProblems) eng::Log::Error(file + ": " + key + ": " + what);
  }
  // Call once after all reading. With three faults more than kMaxReportedProblems, it logs one
  // line that speaks for those three.
  void ReportUnlogged() const {
    if (faults > eng::data::kMaxReportedProblems)
      eng::Log::Error(file + ": " + eng::data::MoreProblemsText(faults - eng::data::kMaxReportedProblems));
  }
};

std::optional<std::string> ReadText(const Json& j, const std::string& key, Reading& r) {
  // A missing key is no fault, merely "not configured". The test must also come before j[key],
  // since a const JSON object may not be indexed with an absent key.
  if (!j.contains(key)) return std::nullopt;
  if (!j[key].is_string()) {
    r.Fail(key, "expected a text");
    return std::nullopt;
  }
  return j[key].get<std::string>();
}

// A bad ad unit is left empty, as if not configured; the others are kept.
std::optional<AdsManager::AdmobIds> ReadUnits(const Json& doc, const std::string& key, Reading& r) {
  if (!doc.contains(key)) return std::nullopt;
  const Json& j = doc[key];
  if (!j.is_object()) {
    r.Fail(key, "expected an object of ad units");
    return std::nullopt;
  }
  AdsManager::AdmobIds ids;
  // Pairs each JSON name with the field it fills. A new ad unit needs a row here, or its key is
  // reported as unknown.
  std::pair<const char*, std::string*> fields[] = {{"BannerID", &ids.BannerID},
                                                   {"InterID", &ids.InterID},
                                                   {"RewardedID", &ids.RewardedID},
                                                   {"AppOpenID", &ids.AppOpenID},
                                                   {"NativeID", &ids.NativeID}};
  // Walks the keys of the document, not the table, so that misspelt names are noticed.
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

// A file that cannot be read or is no object returns early and leaves the current identifiers
// untouched. Otherwise they are replaced even when single entries are faulty, so false can also
// mean that the valid part was taken over.
bool AdsPublisherConfig::Load(const std::filesystem::path& file) {
  Reading r{file.string()};
  std::string error;
  const std::optional<Json> doc = eng::data::LoadJsonFile(file, error);
  if (!doc) {
    eng::Log::Error(error + "; the ad identifiers are not read.");
    return false;
  }
  if (!doc->is_object()) {
    eng::Log::Error(r.file + ": expected a JSON object of ad identifiers.");
    return false;
  }
  // An unknown key counts as a fault and makes the result false, but does not stop the known keys
  // from being read.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "AdmobAndroidLiveID" && it.key() != "AdmobIosLiveID" && it.key() != "UnityID_Adroid" &&
        it.key() != "UnityID_iOS")
      r.Fail(it.key(), "unknown key");
  // Filled separately and assigned as a whole, so identifiers from an earlier Load that this file
  // omits do not linger.
  AdsPublisherConfig read;
  read.AdmobAndroidLiveID = ReadUnits(*doc, "AdmobAndroidLiveID", r);
  read.AdmobIosLiveID = ReadUnits(*doc, "AdmobIosLiveID", r);
  read.UnityID_Adroid = ReadText(*doc, "UnityID_Adroid", r);
  read.UnityID_iOS = ReadText(*doc, "UnityID_iOS", r);
  r.ReportUnlogged();
  Current() = read;
  return r.faults == 0;
}

void AdsPublisherConfig::Clear() { Current() = {}; }

// Only what was configured overwrites the manager's values. AdMob units are replaced as a set: if
// the file's object names just BannerID, the other units are overwritten too, with the defaults of
// AdmobIds.
void AdsPublisherConfig::ApplyTo(AdsManager& manager) {
  const AdsPublisherConfig& c = Current();
  if (c.AdmobAndroidLiveID) manager.AdmobAndroidLiveID = *c.AdmobAndroidLiveID;
  if (c.AdmobIosLiveID) manager.AdmobIosLiveID = *c.AdmobIosLiveID;
  if (c.UnityID_Adroid) manager.UnityID_Adroid = *c.UnityID_Adroid;
  if (c.UnityID_iOS) manager.UnityID_iOS = *c.UnityID_iOS;
}

}  // namespace game

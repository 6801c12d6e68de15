// Reads the stand-ins' configuration file; the first fault found is reported with its key path.
#include "sdk/ads/AdServicesConfig.h"

#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/RegularFile.h"
#include "engine/data/JsonFile.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// Turns JSON text into an AdServicesConfig, starting from the defaults and overwriting only what
// the text gives. ParseAdServicesConfig walks the document from the top, with one Read function
// per section, and a single Reader is passed through all of them. The Reader carries the first
// fault found, and once it has one, Member reads nothing more, so the sections need no error
// checks after each field. The key path grows on the way down, and a fault anywhere discards the
// whole configuration.
template <class E>
using Names = std::initializer_list<std::pair<E, const char*>>;

// Checks and reads JSON values, remembering one error text. Each typed method tests the value's
// type before get, which would otherwise throw, and leaves its target alone when the key is
// missing.
class Reader {
 public:
  explicit Reader(std::string label) : label_(std::move(label)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Later faults are ignored, so callers may go on after one. Label "ads.json", path
  // "admob.banner.fill" and a wrong type give "ads.json: admob.banner.fill: expected true or
  // false"; an empty path, the document itself, is left out.
  void Fail(const std::string& path, const std::string& what) {
    if (!failed()) error_ = label_ + ": " + (path.empty() ? "" : path + ": ") + what;
  }

  // An object whose keys are all in `allowed`; false (with the fault noted) otherwise.
  bool Object(const Json& j, const std::string& path, const std::vector<std::string_view>& allowed) {
    if (!j.is_object()) {
      Fail(path, "expected an object");
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::string_view key : allowed) known = known || it.key() == key;
      // All keys are checked before any value of the object is read, so a misspelt key is reported
      // ahead of a bad value beside it.
      if (!known) Fail(Join(path, it.key()), "unknown key");
    }
    // Also false when the Reader had failed before this call, not just for a fault in this object.
    return !failed();
  }

  // Reads the member `key` when present.
  template <class F>
  void Member(const Json& j, const std::string& path, const char* key, F read) {
    // This is where a missing key keeps its default and where reading stops after the first fault.
    if (failed() || !j.contains(key)) return;
    read(j.at(key), Join(path, key));
  }

  void Seconds(const Json& j, const std::string& path, const char* key, double& out,
               bool negativeAllowed = false) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      // Whole numbers pass as well as fractions. The type test must come first, as get on a text
      // would throw.
      if (!v.is_number() || (!negativeAllowed && v.get<double>() < 0))
        return Fail(
            at, negativeAllowed ? "expected a number of seconds" : "expected a number of seconds, 0 or more");
      out = v.get<double>();
    });
  }

  void Bool(const Json& j, const std::string& path, const char* key, bool& out) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      if (!v.is_boolean()) return Fail(at, "expected true or false");
      out = v.get<bool>();
    });
  }

  void Text(const Json& j, const std::string& path, const char* key, std::string& out) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      if (!v.is_string()) return Fail(at, "expected a text");
      out = v.get<std::string>();
    });
  }

  template <class I>
  void Count(const Json& j, const std::string& path, const char* key, I& out) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      // The parser stores whole numbers of 0 or more as unsigned, so only the others need the sign
      // test. 3.0 is refused, being stored as floating point.
      if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<int64_t>() < 0))
        return Fail(at, "expected a whole number, 0 or more");
      // Checked before the cast, which would change the value: 3000000000 for a 32-bit int is
      // refused, with 2147483647 named as the largest allowed.
      if (!std::in_range<I>(v.get<uint64_t>()))
        return Fail(at, "the number " + v.dump() + " is too large (at most " +
                            std::to_string(std::numeric_limits<I>::max()) + ")");
      out = static_cast<I>(v.get<uint64_t>());
    });
  }

  template <class E>
  void Enum(const Json& j, const std::string& path, const char* key, E& out, Names<E> names) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      std::string choices;
      // The list of choices is gathered during the search and used only if nothing matches. A mode
      // of "on" gives: expected one of "online", "offline", "system". A value that is not a text
      // ends in the same message.
      for (auto& [value, name] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
          out = value;
          return;
        }
        choices += std::string(choices.empty() ? "" : ", ") + "\"" + name + "\"";
      }
      Fail(at, "expected one of " + choices);
    });
  }

  void TextList(const Json& j, const std::string& path, const char* key, std::vector<std::string>& out) {
    Member(j, path, key, [&](const Json& v, const std::string& at) {
      if (!v.is_array()) return Fail(at, "expected a list of texts");
      // A given list replaces the default instead of adding to it, so [] leaves no entries.
      out.clear();
      for (size_t i = 0; i < v.size(); ++i) {
        // The index goes into the path, as in unity.banner.placements[1].
        if (!v[i].is_string()) return Fail(at + "[" + std::to_string(i) + "]", "expected a text");
        out.push_back(v[i].get<std::string>());
      }
    });
  }

  // No dot is put before a top-level key: "" and "admob" give "admob", then "banner" gives
  // "admob.banner".
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string label_;
  std::string error_;
};

using Keys = std::vector<std::string_view>;

// Takes the base list by value, so the shared list it starts from is not changed.
Keys Plus(Keys keys, std::initializer_list<std::string_view> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// Must stay above the two lists below, which are built from it at start-up in the order they are
// defined. A key that a Read function handles must also be listed, or Object refuses it as
// unknown; a key listed but not read would be accepted without effect.
const Keys kLoadKeys{"fill", "loadDelay", "loadError"};
const Keys kBannerKeys = Plus(kLoadKeys, {"clickAfter", "valueMicros"});
const Keys kFullScreenKeys =
    Plus(kLoadKeys, {"showDelay", "showError", "length", "viewer", "closeAfter", "closeDelay", "clickAfter",
                     "rewardOrder", "rewardReports", "valueMicros"});

// Works on the base struct, so the same code fills the load fields of banners and full-screen ads
// in both networks.
void ReadLoad(Reader& r, const Json& j, const std::string& at, LoadBehaviour& out) {
  r.Bool(j, at, "fill", out.fill);
  r.Seconds(j, at, "loadDelay", out.loadDelay);
  r.Text(j, at, "loadError", out.loadError);
}

void ReadBannerFields(Reader& r, const Json& j, const std::string& at, BannerBehaviour& out) {
  ReadLoad(r, j, at, out);
  // Negative values are let through because the default of -1 means the banner is never tapped.
  r.Seconds(j, at, "clickAfter", out.clickAfter, true);
  r.Count(j, at, "valueMicros", out.valueMicros);
}

void ReadFullScreenFields(Reader& r, const Json& j, const std::string& at, FullScreenBehaviour& out) {
  ReadLoad(r, j, at, out);
  r.Seconds(j, at, "showDelay", out.showDelay);
  r.Text(j, at, "showError", out.showError);
  r.Seconds(j, at, "length", out.length);
  r.Enum<Viewer>(j, at, "viewer", out.viewer,
                 {{Viewer::Watch, "watch"},
                  {Viewer::CloseEarly, "closeEarly"},
                  {Viewer::Skip, "skip"},
                  {Viewer::Player, "player"}});
  r.Seconds(j, at, "closeAfter", out.closeAfter);
  r.Seconds(j, at, "closeDelay", out.closeDelay);
  r.Seconds(j, at, "clickAfter", out.clickAfter, true);
  r.Enum<RewardOrder>(j, at, "rewardOrder", out.rewardOrder,
                      {{RewardOrder::BeforeClose, "beforeClose"}, {RewardOrder::AfterClose, "afterClose"}});
  r.Count(j, at, "rewardReports", out.rewardReports);
  r.Count(j, at, "valueMicros", out.valueMicros);
}

void ReadAdapters(Reader& r, const Json& j, const std::string& at, admob::InitializationStatus& out) {
  if (!j.is_array()) return r.Fail(at, "expected a list of adapters");
  // The file's adapters replace the default one, and an empty list leaves no adapters.
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string place = at + "[" + std::to_string(i) + "]";
    admob::AdapterStatus adapter;
    if (!r.Object(j[i], place, {"name", "ready", "description"})) return;
    r.Text(j[i], place, "name", adapter.name);
    r.Bool(j[i], place, "ready", adapter.ready);
    // Depends on ready, so it is set after that key is read and before description, which
    // overrides it. An adapter with ready false and no description gets "Not ready".
    adapter.description = adapter.ready ? "Ready" : "Not ready";
    r.Text(j[i], place, "description", adapter.description);
    // The name has no default, so leaving it out is a fault. If name was present but not a text,
    // Fail keeps that earlier error.
    if (adapter.name.empty()) return r.Fail(place + ".name", "expected the adapter's name");
    out.push_back(adapter);
  }
}

void ReadAdmob(Reader& r, const Json& j, const std::string& at, AdmobStandInConfig& out) {
  if (!r.Object(j, at, {"initDelay", "adapters", "banner", "interstitial", "rewarded", "appOpen"})) return;
  r.Seconds(j, at, "initDelay", out.initDelay);
  r.Member(j, at, "adapters",
           [&](const Json& v, const std::string& p) { ReadAdapters(r, v, p, out.adapters); });
  r.Member(j, at, "banner", [&](const Json& v, const std::string& p) {
    if (r.Object(v, p, kBannerKeys)) ReadBannerFields(r, v, p, out.banner);
  });
  // The three formats have the same keys, so each is paired with its target and read by the same
  // code.
  for (auto entry : {std::pair{"interstitial", &out.interstitial}, std::pair{"rewarded", &out.rewarded},
                     std::pair{"appOpen", &out.appOpen}}) {
    FullScreenBehaviour* format = entry.second;
    // Capturing by reference is fine here, since Member calls the function before it returns and
    // does not keep it.
    r.Member(j, at, entry.first, [&](const Json& v, const std::string& p) {
      if (r.Object(v, p, kFullScreenKeys)) ReadFullScreenFields(r, v, p, *format);
    });
  }
}

void ReadUnityFailure(Reader& r, const Json& j, const std::string& at, std::optional<UnityInitFailure>& out) {
  // An explicit null clears the failure, while a missing key never gets here and keeps the
  // default.
  if (j.is_null()) return out.reset();
  if (!r.Object(j, at, {"kind", "message"})) return;
  // Built apart from out, so the result does not mix with an earlier failure. An empty object
  // still stages one: INTERNAL_ERROR with no message.
  UnityInitFailure failure;
  using E = unity::InitializationError;
  r.Enum<E>(j, at, "kind", failure.kind,
            {{E::UNKNOWN, "UNKNOWN"},
             {E::INTERNAL_ERROR, "INTERNAL_ERROR"},
             {E::INVALID_ARGUMENT, "INVALID_ARGUMENT"},
             {E::AD_BLOCKER_DETECTED, "AD_BLOCKER_DETECTED"}});
  r.Text(j, at, "message", failure.message);
  out = failure;
}

void ReadUnity(Reader& r, const Json& j, const std::string& at, UnityStandInConfig& out) {
  if (!r.Object(j, at, {"initDelay", "initFailure", "banner", "interstitial", "rewarded"})) return;
  r.Seconds(j, at, "initDelay", out.initDelay);
  r.Member(j, at, "initFailure",
           [&](const Json& v, const std::string& p) { ReadUnityFailure(r, v, p, out.initFailure); });
  r.Member(j, at, "banner", [&](const Json& v, const std::string& p) {
    // The extra key is allowed only in this section; the same key under admob.banner is reported
    // as unknown.
    if (!r.Object(v, p, Plus(kBannerKeys, {"placements"}))) return;
    ReadBannerFields(r, v, p, out.banner);
    r.TextList(v, p, "placements", out.banner.placements);
  });
  for (auto entry : {std::pair{"interstitial", &out.interstitial}, std::pair{"rewarded", &out.rewarded}}) {
    // UnityPlacements derives from the behaviour struct, so the shared reader fills the base part
    // and only placements is read separately.
    UnityPlacements<FullScreenBehaviour>* format = entry.second;
    r.Member(j, at, entry.first, [&](const Json& v, const std::string& p) {
      if (!r.Object(v, p, Plus(kFullScreenKeys, {"placements"}))) return;
      ReadFullScreenFields(r, v, p, *format);
      r.TextList(v, p, "placements", format->placements);
    });
  }
}

void ReadConsent(Reader& r, const Json& j, const std::string& at, ConsentStandInConfig& out) {
  if (!r.Object(j, at, {"formRequired", "updateDelay", "updateError", "formDelay", "formError", "choice"}))
    return;
  r.Bool(j, at, "formRequired", out.formRequired);
  r.Seconds(j, at, "updateDelay", out.updateDelay);
  r.Text(j, at, "updateError", out.updateError);
  r.Seconds(j, at, "formDelay", out.formDelay);
  r.Text(j, at, "formError", out.formError);
  r.Enum<ConsentChoice>(j, at, "choice", out.choice,
                        {{ConsentChoice::Consent, "consent"}, {ConsentChoice::Dismiss, "dismiss"}});
}

void ReadNetwork(Reader& r, const Json& j, const std::string& at, NetworkStaging& out) {
  if (!r.Object(j, at, {"mode", "offlineUntil"})) return;
  r.Enum<NetworkMode>(
      j, at, "mode", out.mode,
      {{NetworkMode::Online, "online"}, {NetworkMode::Offline, "offline"}, {NetworkMode::System, "system"}});
  r.Seconds(j, at, "offlineUntil", out.offlineUntil);
}

}  // namespace

// Returns the configuration with an empty error, or the defaults with an error text.
AdServicesConfigResult ParseAdServicesConfig(const std::string& text, const std::string& label) {
  AdServicesConfigResult result;
  std::optional<Json> parsed = eng::data::ParseJsonText(text, label, result.error);
  // On this path the error is whatever ParseJsonText put in result.error, and the configuration is
  // still the default.
  if (!parsed) return result;
  const Json& doc = *parsed;
  Reader r(label);
  AdServicesConfig& c = result.config;
  if (r.Object(doc, "", {"network", "admob", "unity", "consent"})) {
    // Sections are read in this order, whatever their order in the text, so a bad value in network
    // is reported before one in admob.
    r.Member(doc, "", "network",
             [&](const Json& v, const std::string& p) { ReadNetwork(r, v, p, c.network); });
    r.Member(doc, "", "admob", [&](const Json& v, const std::string& p) { ReadAdmob(r, v, p, c.admob); });
    r.Member(doc, "", "unity", [&](const Json& v, const std::string& p) { ReadUnity(r, v, p, c.unity); });
    r.Member(doc, "", "consent",
             [&](const Json& v, const std::string& p) { ReadConsent(r, v, p, c.consent); });
  }
  result.error = r.error();
  // Fields read before the fault are already stored, so the configuration is reset to keep callers
  // from running on half of a file.
  if (!result.ok()) result.config = {};
  return result;
}

AdServicesConfigResult LoadAdServicesConfig(const std::filesystem::path& file) {
  std::string text;
  eng::FileReadResult read = eng::ReadRegularFile(file, text);
  if (!read.ok) {
    AdServicesConfigResult result;
    result.error = file.string() + ": the ad services configuration cannot be read (" + read.error + ").";
    return result;
  }
  // The path serves as the label, so parse errors name the file too.
  return ParseAdServicesConfig(text, file.string());
}

}  // namespace sdk

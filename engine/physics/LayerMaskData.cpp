// Layer names and layer masks read from data files.
#include <array>
#include <charconv>
#include <string>

#include "engine/physics/LayerMask.h"

namespace eng {

namespace {

// A layer index written as a key: "0" to "31".
int ParseLayerKey(const std::string& key) {
  int layer = -1;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
  // The whole key has to be consumed: "8x" stops parsing at the x and an empty key does not parse
  // at all, so both give -1.
  if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= LayerMask::kLayerCount)
    return -1;
  return layer;
}

bool ReadLayerName(const data::Json& j, LayerMask& out, data::ReadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a layer name");
    return false;
  }
  int layer = LayerMask::NameToLayer(j.get<std::string>());
  if (layer < 0) {
    ctx.Error("unknown layer '" + j.get<std::string>() + "'");
    return false;
  }
  // Adds to the bits already in `out`, so a list can gather its layers by repeated calls. The
  // failing paths above leave `out` as it was.
  out = out | LayerMask::Only(layer);
  return true;
}

bool CheckUnique(const std::array<std::string, LayerMask::kLayerCount>& names, data::ReadContext& ctx) {
  // Empty names are skipped because many layers may be unnamed at once. Only the first clashing
  // pair is reported.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t k = i + 1; k < names.size(); ++k)
      if (!names[i].empty() && names[i] == names[k]) {
        ctx.Error("layers " + std::to_string(i) + " and " + std::to_string(k) + " have the same name '" +
                  names[i] + "'");
        return false;
      }
  return true;
}

}  // namespace

bool LayerMask::SetLayerNames(const data::Json& table, data::ReadContext& ctx) {
  if (!table.is_object()) {
    ctx.Error("expected an object mapping layer numbers to names");
    return false;
  }
  // The table is merged into a copy, so a fault found halfway leaves the live names untouched.
  std::array<std::string, kLayerCount> names;
  for (int i = 0; i < kLayerCount; ++i) names[static_cast<size_t>(i)] = LayerToName(i);
  bool ok = true;
  for (auto it = table.begin(); it != table.end(); ++it) {
    data::PlaceGuard guard(ctx, it.key());
    int layer = ParseLayerKey(it.key());
    if (layer < 0) {
      ctx.Error("a layer number from 0 to 31 is expected, not '" + it.key() + "'");
      ok = false;
    } else if (!it.value().is_string() || it.value().get<std::string>().empty()) {
      ctx.Error("expected a layer name");
      ok = false;
    } else {
      names[static_cast<size_t>(layer)] = it.value().get<std::string>();
    }
  }
  // Uniqueness is checked on the merged result, not per key. Swapping names with {"4": "UI", "5":
  // "Water"} therefore passes, while {"8": "Water"} fails as long as layer 4 still holds that
  // name.
  if (ok && !CheckUnique(names, ctx)) ok = false;
  if (!ok) return false;
  for (int i = 0; i < kLayerCount; ++i) SetLayerName(i, names[static_cast<size_t>(i)]);
  return true;
}

namespace data {

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    // -1 is the usual spelling of "every layer".
    long long bits = j.get<long long>();
    if (bits < -1 || bits > 0xFFFFFFFFll) {
      ctx.Error("a layer mask is a whole number from -1 to 4294967295");
      return false;
    }
    // The conversion wraps modulo 2^32, so -1 becomes 4294967295, which has all 32 bits set.
    out = LayerMask(static_cast<uint32_t>(bits));
    return true;
  }
  if (j.is_string()) {
    // Cleared first because ReadLayerName only adds bits; an unknown name thus leaves an empty
    // mask.
    out = LayerMask();
    return ReadLayerName(j, out, ctx);
  }
  if (!j.is_array()) {
    ctx.Error("expected a layer mask: a number, a layer name or a list of layer names");
    return false;
  }
  LayerMask mask;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    PlaceGuard guard(ctx, std::to_string(i));
    // The call stands left of && so that it still runs after an earlier failure and each bad entry
    // gets its own error.
    ok = ReadLayerName(j[i], mask, ctx) && ok;
  }
  // The layers that were recognised are stored even when the result is false.
  out = mask;
  return ok;
}

}  // namespace data

}  // namespace eng

// Layer masks (one bit per object layer 0..31) and the process-wide table of layer names.
// The engine names only its built-in layers; the game adds its own names from data before its
// scenes load (SetLayerNames), so masks in scene files can name layers.
//
// In scene files a mask is a whole number (the bits), a layer name, or a list of layer names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/data/Registry.h"

namespace eng {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kIgnoreRaycast = 2;

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  static constexpr LayerMask Everything() { return LayerMask(~0u); }
  // Every layer but "Ignore Raycast".
  static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycast)); }
  static constexpr LayerMask Only(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : Nothing();
  }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> layer & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr bool operator==(const LayerMask&) const = default;

  // The layer named `name`, or -1.
  static int NameToLayer(std::string_view name);
  // The name of `layer`, or empty.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  // Names `layer`; an empty name frees it. Layers outside 0..31 are ignored.
  static void SetLayerName(int layer, std::string name);
  // Names layers from {"8": "Player", ...} on top of the current names. On bad input (a key
  // outside 0..31, a missing name, two layers with one name) it changes nothing, reports each
  // fault in `ctx` (file and place) and returns false.
  static bool SetLayerNames(const data::Json& table, data::ReadContext& ctx);
  // Back to the built-in names only.
  static void ResetLayerNames();
};

namespace data {
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const Json& j, LayerMask& out, ReadContext& ctx);
};
}  // namespace data

}  // namespace eng

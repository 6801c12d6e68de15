/*
 * Keeps one table of 32 layer names and translates between names, indices and bits through it.
 * Lookups scan the table from index 0, and GetMask turns each name into an index and then into a
 * bit. SetLayerName does not look for duplicates, so the lowest index wins a shared name.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace eng {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltInNames() {
  Names names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

Names& LayerNames() {
  static Names names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  const Names& names = LayerNames();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? LayerNames()[static_cast<size_t>(layer)] : none;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, which Only turns into an empty mask.
  for (std::string_view name : names) mask = mask | Only(NameToLayer(name));
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { LayerNames() = BuiltInNames(); }

}  // namespace eng

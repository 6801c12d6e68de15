// Templates by name and by folder, parsed once and cached, and their instantiation.
//
//   auto levels = Resources::LoadAll("SuperMarket_Levels");      // ordered by file name
//   GameObject* level = Instantiate(levels[i], manager, true);  // keeps the template's world pose
//
// Instantiate builds the template, binds its references, then runs Awake and OnEnable at once
// (for an active template under an active parent); Start follows on the next frame. The instance
// keeps the template root's name. References of a template start at its root's name
// ("Level/Door"); "scene:Canvas/Panel" points into the loaded scenes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Template.h"

namespace eng::data {

class Resources {
 public:
  // "Folder/file" under the assets root; empty (and logged once) when missing or broken.
  static Template Load(std::string_view name);
  // Every template of <root>/<folder>/*.json, ordered by file name. A broken file keeps its
  // place as an empty template (logged once), so the positions of the others never shift. A
  // missing folder gives an empty list.
  static std::vector<Template> LoadAll(std::string_view folder);
  static void ClearCache();
};

// Under `parent`: with `worldPositionStays` the template's pose is kept in world space, else as
// the local pose under the parent. Null (logged) when the template is empty or does not build.
GameObject* Instantiate(const Template& original, GameObject* parent, bool worldPositionStays);
// At the root of the active scene.
GameObject* Instantiate(const Template& original);

}  // namespace eng::data

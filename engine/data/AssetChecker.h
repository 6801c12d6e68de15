// Loads every scene (<root>/scenes/*.json) and every template (<root>/<Folder>/*.json, for each
// folder but "scenes" and the other data folders) without keeping any of them, and returns
// every problem: JSON syntax, unknown keys, types and fields, wrong values and unresolved
// references, each with its file and place, all of them rather than the first of each file.
// A template's "scene:" references must resolve in one of the checked scenes, and a template may
// not carry a component of the scene-only types (a scene's own managers), and each template
// passes the game's own checks. A root that does not exist or holds no scene is a problem too.
//
// Uses the current world when one exists (nothing built wakes up; all of it is destroyed again),
// else a world of its own. Files are checked in file-name order, scenes first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/ReadContext.h"

namespace eng {
class GameObject;
}

namespace eng::data {

// A rule of the game about its templates, run on each template once it is built and bound (the
// scenes are built too, nothing is awake): it adds a problem text for each thing it finds.
using TemplateCheck = std::function<void(const GameObject& root, std::vector<std::string>& problems)>;

struct AssetCheckOptions {
  std::vector<std::string> otherDataFolders;  // folders of the root that hold no templates
  std::vector<std::string> sceneOnlyTypes;    // component types no template may carry
  std::vector<TemplateCheck> templateChecks;
  std::vector<TemplateCheck> sceneChecks;  // the same kind of rule, run on each root of each scene
};

std::vector<DataError> CheckAssets(const AssetCheckOptions& options = {});

}  // namespace eng::data

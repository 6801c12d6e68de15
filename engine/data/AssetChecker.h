// Loads every scene (<root>/scenes/*.json) and every template (<root>/<Folder>/*.json, for each
// folder but "scenes" and those in `otherDataFolders`) without keeping any of them, and returns
// every problem: JSON syntax, unknown keys, types and fields, wrong values and unresolved
// references, each with its file and place, all of them rather than the first of each file.
// A template's "scene:" references must resolve in one of the checked scenes.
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
void AddTemplateCheck(TemplateCheck check);

std::vector<DataError> CheckAssets(const std::vector<std::string>& otherDataFolders = {});

}  // namespace eng::data

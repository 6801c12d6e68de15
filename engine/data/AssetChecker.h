// Loads every scene (<root>/scenes/*.json) and every template (<root>/<Folder>/*.json, for each
// folder but "scenes" and those in `otherDataFolders`) without keeping any of them, and returns
// every problem: JSON syntax, unknown keys, types and fields, wrong values and unresolved
// references, each with its file and place, all of them rather than the first of each file.
// A template's "scene:" references must resolve in one of the checked scenes.
//
// Uses the current world when one exists (nothing built wakes up; all of it is destroyed again),
// else a world of its own. Files are checked in file-name order, scenes first.
#pragma once

#include <string>
#include <vector>

#include "engine/data/ReadContext.h"

namespace eng::data {

std::vector<DataError> CheckAssets(const std::vector<std::string>& otherDataFolders = {});

}  // namespace eng::data

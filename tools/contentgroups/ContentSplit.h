#pragma once

#include <string>
#include <vector>

#include "engine/io/AssetManifest.h"
#include "game/content/ContentGroups.h"

// Splits a built content folder into the groups a platform may deliver one at a time.
//
// Each streamed group's roots are expanded into files: an animation pack into the sheets
// it names and the pictures those sheets are cut from, a folder (a name ending in '/')
// into every indexed file under it, a file into itself. The first group, "core", is every
// other file of the folder's index (and the index itself). Sizes are the files' sizes on
// disk.
//
// False, with what is wrong in `problem`, when a group comes out empty, names a file the
// index does not list, or claims a file another group already holds: each file is
// delivered by exactly one group.
[[nodiscard]] bool splitContent(const std::string& contentFolder,
                                const std::vector<content_groups::GroupRoots>& groups,
                                engine::AssetManifest& manifest, std::string& problem);

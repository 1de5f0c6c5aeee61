#pragma once

#include <string>

// The browser build's content: the page mounts the first group of the content (see
// game/content/ContentGroups.h) at `folder` before the game starts; the others are in the
// page's "content/" folder, fetched into `folder` when a screen first needs them.
//
// Installs the engine's asset availability for that, from the group manifest the first
// group holds (kGroupsFile), and checks the folder against its index, leaving out what is
// fetched later. Returns "" or the message for the player.
std::string startStreamedContent(const std::string& folder, const std::string& pageContentUrl = "content/");

constexpr const char* kGroupsFile = "content.groups";

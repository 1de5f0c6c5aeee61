#pragma once

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// The profile as it stands in its file right now, read from disk without the store: what a
// crash at this moment would leave the player. Changes the store holds in memory only are
// not in it.
inline engine::ValueMap savedProfile() {
  engine::Director* director = engine::Director::getInstance();
  return director->getFileUtils()->getValueMapFromFile(director->getUserDefault()->getFilePath());
}

// One value of the profile's file, or `absent` when the file lacks it.
inline engine::Value savedProfileValue(const std::string& key, engine::Value absent = engine::Value()) {
  const engine::ValueMap profile = savedProfile();
  const auto found = profile.find(key);
  return found == profile.end() ? absent : found->second;
}

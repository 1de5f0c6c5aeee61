#include "game/content/AnimatePacker3.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

struct AnimationEntry {
  std::string name;
  float delay = 0;
  std::vector<std::string> frameNames;
};

std::string elementText(const tinyxml2::XMLElement* element) {
  const char* text = element ? element->GetText() : nullptr;
  return text ? text : "";
}

// The leading number of the text; text without one reads as 0.
float leadingNumber(const std::string& text) {
  return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

AnimationEntry readEntry(const tinyxml2::XMLElement* animation, const std::string& prefix) {
  AnimationEntry entry;
  entry.name = prefix + elementText(animation->FirstChildElement("name"));
  entry.delay = leadingNumber(elementText(animation->FirstChildElement("delay")));
  // The frames are the first "spriteFrame" and every element after it, whatever its name.
  for (const tinyxml2::XMLElement* frame = animation->FirstChildElement("spriteFrame"); frame;
       frame = frame->NextSiblingElement()) {
    entry.frameNames.push_back(elementText(frame));
  }
  return entry;
}

// Reads and parses a pack; false when it cannot be read or parsed (logged when `report`).
[[nodiscard]] bool readPack(const char* file, tinyxml2::XMLDocument& document, bool report) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  std::string path = files->fullPathForFilename(file);
  std::string text = path.empty() ? "" : files->getStringFromFile(path);
  if (text.empty()) {
    if (report) engine::logWarning("CONTENT", "%s: animation pack not found or empty", file);
    return false;
  }
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    if (report)
      engine::logError("CONTENT", "%s: animation pack is not valid XML (%s)", file, document.ErrorStr());
    return false;
  }
  if (!document.RootElement()) {
    if (report) engine::logError("CONTENT", "%s: animation pack has no root element", file);
    return false;
  }
  return true;
}

// The sheets are the texts of the children of the root's first child, named relative to
// the pack's own folder.
std::vector<std::string> sheetsOf(const tinyxml2::XMLElement* root, const std::string& folder) {
  std::vector<std::string> sheets;
  if (const tinyxml2::XMLElement* sheetList = root->FirstChildElement()) {
    for (const tinyxml2::XMLElement* sheet = sheetList->FirstChildElement(); sheet;
         sheet = sheet->NextSiblingElement()) {
      sheets.push_back(folder + elementText(sheet));
    }
  }
  return sheets;
}

}  // namespace

void AnimatePacker3::loadAnimations(const char* file) { loadAnimations(file, ""); }

std::vector<std::string> AnimatePacker3::getSheetFiles(const char* file) const {
  tinyxml2::XMLDocument document;
  if (!readPack(file, document, false)) return {};
  return sheetsOf(document.RootElement(), engine::path::folderOf(file));
}

void AnimatePacker3::loadAnimations(const char* file, const std::string& prefix) {
  tinyxml2::XMLDocument document;
  if (!readPack(file, document, true)) return;
  const tinyxml2::XMLElement* root = document.RootElement();
  std::vector<std::string> sheets = sheetsOf(root, engine::path::folderOf(file));

  std::vector<AnimationEntry> entries;
  if (const tinyxml2::XMLElement* animations = root->FirstChildElement("animations")) {
    // The entries are the first "animation" and every element after it.
    for (const tinyxml2::XMLElement* animation = animations->FirstChildElement("animation"); animation;
         animation = animation->NextSiblingElement()) {
      entries.push_back(readEntry(animation, prefix));
    }
  }

  engine::SpriteFrameCache* frameCache = engine::Director::getInstance()->getSpriteFrameCache();
  for (const std::string& sheet : sheets) {
    frameCache->addSpriteFramesWithFile(sheet);
  }

  engine::AnimationCache* animationCache = engine::Director::getInstance()->getAnimationCache();
  for (const AnimationEntry& entry : entries) {
    engine::Vector<engine::SpriteFrame*> frames;
    for (const std::string& frameName : entry.frameNames) {
      if (engine::SpriteFrame* frame = frameCache->getSpriteFrameByName(frameName)) {
        frames.pushBack(frame);
      }
    }
    // An animation without a single frame could not show anything: it is left out, so
    // getAnimate reports it missing instead of handing out an empty action.
    if (frames.empty()) {
      engine::logError("CONTENT", "%s: animation \"%s\" has none of its frames", file, entry.name.c_str());
      continue;
    }
    animationCache->addAnimation(engine::Animation::createWithSpriteFrames(frames, entry.delay, 1),
                                 entry.name);
  }
}

engine::Animate* AnimatePacker3::getAnimate(const char* name) {
  engine::Animation* animation = engine::Director::getInstance()->getAnimationCache()->getAnimation(name);
  if (!animation) return nullptr;
  animation->setRestoreOriginalFrame(false);
  return engine::Animate::create(animation);
}

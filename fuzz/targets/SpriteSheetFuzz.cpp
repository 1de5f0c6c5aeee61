#include <string_view>

#include "engine/app/Director.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// An 8 × 8 red picture: the sheet's page, so that the frames themselves are read.
const std::uint8_t kPage[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4, 0x0f, 0xbe, 0x8b, 0x00,
    0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x1f, 0x66,
    0x18, 0x19, 0x0a, 0x00, 0xc2, 0xd7, 0x7f, 0x81, 0x2f, 0x71, 0xe0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

int spriteSheet(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  EngineSession session;
  // The sheet names its page; a page it does not name is the picture above.
  writeScratch("page.png", kPage, sizeof kPage);
  const std::string sheet = writeScratch("sheet.plist", data, size);
  engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
  frames->addSpriteFramesWithFile(sheet);
  if (frames->getSpriteFrameCount() == 0) frames->addSpriteFramesWithFile(sheet, scratchFolder() + "page.png");
  // Every frame the sheet names is drawn once, as a sprite of the running scene.
  engine::Value root;
  std::string problem;
  if (engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), root, problem) &&
      root.getType() == engine::Value::Type::MAP) {
    auto named = root.asValueMap().find("frames");
    if (named != root.asValueMap().end() && named->second.getType() == engine::Value::Type::MAP) {
      for (const auto& [name, frame] : named->second.asValueMap()) {
        if (!frames->hasSpriteFrame(name)) continue;
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name))
          session.getScene()->addChild(sprite);
      }
    }
  }
  session.step(1);
  frames->removeSpriteFrames();
  return 0;
}

}  // namespace fuzz

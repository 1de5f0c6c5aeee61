// The snapshot of the city: taken a few seconds into every level, framed on the results
// with the game's title (and the endless seal), and shared as "screenshot.jpg".

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/CameraMasks.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/play/GS_GamePlay.h"
#include "game/world/MyCamera.h"

namespace {

constexpr const char* kFont = "fonts/UTM Impact.ttf";
constexpr const char* kShareFile = "screenshot.jpg";
// The snapshot in its frame: the middle of the city, 720 × 650 of it, at 0.7.
const engine::Vec2 kSnapshotInFrame(275, 327.5f);
const engine::Rect kSnapshotPart(280, 0, 720, 650);
constexpr float kSnapshotScale = 0.7f;
const engine::Vec2 kFramePosition(400, 360);
constexpr float kFrameRotation = -10;
// The shared picture is the framed part alone, drawn from its middle.
const engine::Vec2 kSharedMiddle(252, 227.5f);
// The paper under the snapshot holds the caption on the left and the share button on the
// right, side by side, so neither covers the other.
const engine::Vec2 kCaptionPlace(28, 54);
constexpr float kCaptionWidth = 290;
constexpr float kCaptionSize = 24;
const engine::Color4B kCaptionInk(106, 90, 106, 255);
const engine::Vec2 kSharePlace(436, 54);
constexpr float kShareScale = 0.8f;

// The postcard's greeting, in the player's language, shrunk to its room when it is long.
void addCaption(engine::Node* frame, const std::string& words) {
  engine::Label* caption = engine::Label::createWithTTF(words, kFont, kCaptionSize);
  caption->setTextColor(kCaptionInk);
  caption->setAnchorPoint(engine::Vec2(0, 0.5f));
  caption->setPosition(kCaptionPlace);
  caption->setName("photoCaption");
  const float width = caption->getContentSize().width;
  if (width > kCaptionWidth) caption->setScale(kCaptionWidth / width);
  frame->addChild(caption);
}

}  // namespace

void GS_GamePlay::captureScreen() {
  engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  screenShotTarget =
      engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
  if (!screenShotTarget) return;
  // Only shown through its texture; the shared picture is drawn and read back on its own.
  screenShotTarget->setReadsBack(false);
  screenShotTarget->setPosition(
      engine::Vec2((origin.x + visible.width) * 0.5f, (origin.y + visible.height) * 0.5f));
  // The world is drawn as its camera shows it; anything else as the screen's own view.
  engine::Camera* worldCamera = services.camera->getCamera();
  screenShotTarget->beginWithClear(0, 0, 0, 1);
  for (engine::Node* child : getChildren()) {
    if (child == interfaceLayer || child->getName() == "gui" || child->getName() == "endGameLayer") continue;
    if (worldCamera && (child->getCameraMask() & kWorldCameraMask)) {
      screenShotTarget->drawNode(child, worldCamera->getViewProjectionMatrix());
    } else {
      screenShotTarget->drawNode(child);
    }
  }
  screenShotTarget->end();
  screenShot = engine::Sprite::createWithTexture(screenShotTarget->getTexture());
}

void GS_GamePlay::showScreenShot() {
  if (!screenShot) captureScreen();
  if (!screenShot || !endGameLayer) return;
  // Render targets come out upside down.
  screenShot->setFlippedY(true);
  engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();

  engine::Sprite* frame = engine::Sprite::create("frame.png");
  if (!frame) frame = engine::Sprite::create();
  endGameLayer->addChild(frame);
  screenShot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  screenShot->setTextureRect(kSnapshotPart);
  screenShot->setScale(kSnapshotScale);
  screenShot->setPosition(kSnapshotInFrame);
  frame->addChild(screenShot.get());
  frame->setPosition(kFramePosition);
  frame->setRotation(kFrameRotation);
  // On a screen less high than the design (21:9) the frame shrinks to stay on it whole.
  const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
  frame->setScale(std::min(1.0f, visibleHeight / static_cast<float>(DESIGN_SIZE_HEIGHT)));

  if (engine::Sprite* title = engine::Sprite::create("tittle.png")) {
    title->setPosition(engine::Vec2(200, 500));
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    title->setRotation(-30);
    title->setScale(0.5f);
    screenShot->addChild(title);
  }

  GameData* data = services.catalogue.get();
  if (data->getIsEndlessGame() && data->getNEndlessCity() >= 1) {
    if (engine::Sprite* seal = engine::Sprite::create("endless_seal.png")) {
      seal->setPosition(engine::Vec2(580, 100));
      seal->setName("endlessSeal");
      screenShot->addChild(seal);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", data->getNEndlessCity());
    engine::Label* cities = engine::Label::createWithTTF(text, kFont, 80);
    cities->setTextColor(engine::Color4B(255, 50, 0, 255));
    cities->setRotation(5);
    cities->setPosition(engine::Vec2(580, 80));
    cities->setName("endlessCities");
    screenShot->addChild(cities);
  }
  addCaption(frame, services.texts->getText("photo_caption"));
  addShareButton(frame);
}

void GS_GamePlay::addShareButton(engine::Node* frame) {
  engine::ui::Button* share = engine::ui::Button::create("gui/btn_share.png", "gui/btn_share_p.png");
  share->setTitleFontName(kFont);
  share->setTitleFontSize(30);
  share->setTitleText(services.texts->getText("share"));
  share->setTitleColor(engine::Color3B::WHITE);
  share->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  share->setPosition(kSharePlace);
  share->setScale(kShareScale);
  share->setName("Button_Share");
  share->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    buttonShareTouch(sender, type);
  });
  frame->addChild(share);
}

void GS_GamePlay::buttonShareTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  services.sounds->playEffect("click");
  saveScreenShot();
}

void GS_GamePlay::saveScreenShot() {
  if (!screenShot) return;
  const engine::Size size = screenShot->getContentSize();
  engine::RenderTexture* target = engine::RenderTexture::create(
      static_cast<int>(size.width * kSnapshotScale), static_cast<int>(size.height * kSnapshotScale));
  if (!target) return;
  // Drawn on its own, upright and unframed: out of the frame for the moment.
  engine::RefPtr<engine::Node> frame(screenShot->getParent());
  if (frame) frame->removeChild(screenShot.get(), false);
  screenShot->setPosition(kSharedMiddle);
  target->setPosition(kSharedMiddle);
  target->beginWithClear(0, 0, 0, 1);
  target->drawNode(screenShot.get());
  target->end();
  screenShot->setPosition(kSnapshotInFrame);
  if (frame) frame->addChild(screenShot.get());

  if (!target->saveToFile(kShareFile, engine::RenderTexture::Format::JPEG)) return;
  services.host.shareBitmap(engine::Director::getInstance()->getFileUtils()->getWritablePath() + kShareFile);
}

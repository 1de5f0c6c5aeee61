/*
 * Holds the player on a progress screen until a list of asset groups has arrived, then opens the
 * screen that needs them. Creation requests the groups and builds the picture, bar and caption;
 * after that each update reads the progress afresh and leaves, waits or asks again. Completion and
 * the back key share one flag, so an instance opens one screen at most.
 */
#include "game/app/GS_Fetching.h"

#include "engine/app/Director.h"
#include "engine/io/AssetAvailability.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/GS_Loading.h"
#include "game/content/LanguageManager.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenSize.h"
#include "game/core/Services.h"

namespace {
constexpr const char* kBarFrame = "gui/hud_bar_frame.png";
constexpr const char* kBarFill = "gui/hud_bar_score.png";
constexpr const char* kFont = "fonts/UTM Impact.ttf";
// Seconds between tries while the network does not answer.
constexpr float kRetrySeconds = 3;
// The bar's height over the bottom of the visible area, in design points.
constexpr float kBarHeight = 90;
}  // namespace

GS_Fetching* GS_Fetching::create(const Services& services, std::vector<std::string> groups, ScreenId screen,
                                 int argument) {
  auto* scene = new GS_Fetching(services, std::move(groups), screen, argument);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

GS_Fetching::GS_Fetching(const Services& services, std::vector<std::string> groupsIn, ScreenId screenIn,
                         int argumentIn)
    : GameState(services), groups(std::move(groupsIn)), screen(screenIn), argument(argumentIn) {}

bool GS_Fetching::init() {
  if (!GameState::init()) return false;
  engine::Director::getInstance()->getAssets()->requestAll(groups);
  splash = engine::Sprite::create(GS_Loading::kSplashPicture);
  if (splash) {
    addChild(splash);
    coverVisibleArea(splash, designSize());
  }
  auto* frame = engine::ui::ImageView::create(kBarFrame, engine::ui::TextureResType::PLIST);
  bar = engine::ui::LoadingBar::create(kBarFill, engine::ui::TextureResType::PLIST, 0);
  barFrame = frame;
  addChild(barFrame);
  // The fill sits inside the frame, both centred on the same point.
  bar->setPosition(engine::Vec2(barFrame->getContentSize().width / 2, barFrame->getContentSize().height / 2));
  barFrame->addChild(bar);
  caption = engine::ui::Text::create(services.texts->getText("content_loading"), kFont, 34);
  caption->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
  addChild(caption);
  // This call and the next use the bar, its frame and the caption without a null check, so all
  // three must exist by now; only the splash may be missing. The update with no time passed sets
  // the bar before the first frame, and leaves at once when the groups are already here.
  onFrameSizeChanged();
  update(0);
  return true;
}

void GS_Fetching::onFrameSizeChanged() {
  const engine::Size visible = visibleDesignSize();
  if (splash) splash->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
  barFrame->setPosition(engine::Vec2(visible.width / 2, kBarHeight));
  caption->setPosition(engine::Vec2(visible.width / 2, kBarHeight + 50));
}

float GS_Fetching::getPercent() const { return bar->getPercent(); }

void GS_Fetching::update(float dt) {
  if (leaving) return;
  engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
  const engine::AssetAvailability::Progress progress = assets->progress(groups);
  // A total of zero would divide by zero, so it counts as a full bar. Otherwise 3 bytes of 12 give
  // 100 * 3 / 12 = 25.
  bar->setPercent(progress.bytesTotal == 0 ? 100.0f : 100.0f * static_cast<float>(progress.bytesDone) /
                                                           static_cast<float>(progress.bytesTotal));
  if (progress.complete) {
    leaving = true;
    services.navigator.open(screen, argument, ScreenTransition::FADE);
    return;
  }
  // Entered only when the state flips, so the caption is not set again every frame and each new
  // failure starts its wait from zero.
  if (progress.failed != waitingForNetwork) {
    waitingForNetwork = progress.failed;
    sinceFailure = 0;
    caption->setString(
        services.texts->getText(waitingForNetwork ? "content_offline" : "content_loading"));
  }
  if (!waitingForNetwork) return;
  sinceFailure += dt;
  // At 60 frames a second this comes round about every 180 frames. The offline caption stays until
  // the progress no longer reports a failure.
  if (sinceFailure >= kRetrySeconds) {
    sinceFailure = 0;
    assets->requestAll(groups);
  }
}

void GS_Fetching::onBackKey() {
  if (leaving) return;
  // Set before opening, so that a later update of this screen cannot open the awaited one as well.
  leaving = true;
  services.navigator.open(SCREEN_MAIN_MENU);
}

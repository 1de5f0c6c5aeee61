/*
 * Turns results reported by the writable storage into pop-ups over the game's screens. The
 * constructor passes what the storage already knows to heard(), then registers heard() as the
 * listener, so earlier and later problems take the same path. heard() filters repeats and queues
 * the rest; a scheduled check, showWaiting(), empties the queue once a suitable screen is running.
 */
#include "game/app/StorageNotices.h"

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/app/GS_Loading.h"
#include "game/content/LanguageManager.h"
#include "game/core/GameState.h"
#include "game/core/Services.h"
#include "game/menus/PopUpMessage.h"

namespace {
constexpr const char* kCheckKey = "storage_notices";
// Above the screens' own layers and pop-ups.
constexpr int kNoticeZOrder = 1 << 19;

engine::WritableStorage& storage() { return engine::Director::getInstance()->getFileUtils()->getWritableStorage(); }
}  // namespace

const char* StorageNotices::textKey(engine::StorageResult result) {
  switch (result) {
    case engine::StorageResult::OK: return nullptr;
    case engine::StorageResult::REFUSED: return "storage_not_kept";
    case engine::StorageResult::FULL: return "storage_full";
    case engine::StorageResult::FAILED: return "storage_failed";
    case engine::StorageResult::READ_ONLY: return "storage_read_only";
  }
  // Only a value outside the cases above gets here; like OK, it has no text and queues nothing.
  return nullptr;
}

StorageNotices::StorageNotices() : clock(engine::Node::create()) {
  if (storage().isReady() && !storage().isKept()) heard(engine::StorageResult::REFUSED);
  if (storage().getKnownProblem() != engine::StorageResult::OK) heard(storage().getKnownProblem());
  storage().setResultListener([this](engine::StorageResult result) { heard(result); });
  engine::Director::getInstance()->getScheduler()->schedule([this](float) { showWaiting(); }, clock.get(), 0,
                                                            false, kCheckKey);
}

StorageNotices::~StorageNotices() {
  // The listener and the scheduled check both capture this, so neither may outlast the object.
  storage().setResultListener({});
  if (engine::Director* director = engine::Director::getInstance())
    director->getScheduler()->unscheduleAllForTarget(clock.get());
}

void StorageNotices::heard(engine::StorageResult result) {
  // Only a change from the last result counts: FULL, FULL, OK, FULL queues two messages, because
  // OK has no text but still resets told.
  if (result == told) return;
  told = result;
  if (textKey(result)) waiting.push_back(result);
}

void StorageNotices::showWaiting() {
  if (waiting.empty()) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Only over a screen of the game that is up: the transitions and the splash are none.
  auto* screen = dynamic_cast<GameState*>(scene);
  // Returning here keeps the queue, so the next check tries again.
  if (!screen || dynamic_cast<GS_Loading*>(scene)) return;
  for (engine::StorageResult result : waiting) {
    PopUpMessage* message = PopUpMessage::create(false);
    message->setMsg("", screen->getServices().texts->getText(textKey(result)), 0);
    scene->addChild(message);
    message->setLocalZOrder(kNoticeZOrder);
  }
  waiting.clear();
}

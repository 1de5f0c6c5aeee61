// What the browser tests read of the running game: the screen, the level's dinosaur and
// buildings, and the save folder's storage. Read only; web/platform.js publishes them
// (window.stompolisTest) only when the page is opened with "?test", so a player's page has
// none.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/app/GS_Loading.h"
#include "game/core/SessionSlot.h"
#include "game/data/LevelStorage.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/MapGame.h"

namespace {

// The name of the node the page asks about, written here by the page.
char askedName[128];
// The last state handed to the page (it reads it before the next call).
std::string stateText;

void append(std::string& text, const char* format, double a, double b = 0, double c = 0) {
  char part[160];
  std::snprintf(part, sizeof part, format, a, b, c);
  text += part;
}

// The level's buildings still standing: [left, right, the height of the lowest whole block].
std::string buildingsOf(const MapGame& map) {
  std::string list = "[";
  for (const Building* building : map.getBuildings()) {
    if (building->getIsDestroyed() || building->getIsCollapsing()) continue;
    float lowest = -1;
    for (const Block* block : building->getBlocks())
      if (!block->isWrecked() && (lowest < 0 || block->getPosition().y < lowest)) lowest = block->getPosition().y;
    if (list.size() > 1) list += ",";
    const float left = building->getPosition().x;
    append(list, "[%.1f,%.1f,%.1f]", left, left + building->getSize().width, lowest);
  }
  return list + "]";
}

}  // namespace

extern "C" {

// The game as JSON: {"screen": the running screen's C++ type name, "visibleHeight": design
// points, "animating": the frame loop runs (not in the background), "storage": {...}, once
// loaded the profile's "unlocked" levels and "gold", and during a level "end"
// (EndGameType), "dino": {...} and "buildings": [...]}.
EMSCRIPTEN_KEEPALIVE const char* stompolis_test_state() {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  const engine::WritableStorage& storage = engine::Director::getInstance()->getFileUtils()->getWritableStorage();
  stateText = std::string("{\"screen\":\"") + (scene ? typeid(*scene).name() : "") + "\"";
  append(stateText, ",\"visibleHeight\":%.2f", director->getVisibleSize().height);
  stateText += std::string(",\"animating\":") + (director->isAnimating() ? "true" : "false");
  stateText += std::string(",\"storage\":{\"ready\":") + (storage.isReady() ? "true" : "false") +
               ",\"kept\":" + (storage.isKept() ? "true" : "false") +
               ",\"persisting\":" + (storage.isPersisting() ? "true" : "false") + "}";
  if (loadFinished) {
    // The profile as the game holds it: the levels open to play and the gold.
    // A call from the page, outside any screen: the running session's profile.
    PlayerInfo* player = SessionSlot<PlayerInfo>::current().get();
    int unlocked = 0;
    for (const LevelStorage* record : player->getLevelStorages()) unlocked += record->getLock() ? 0 : 1;
    append(stateText, ",\"unlocked\":%.0f,\"gold\":%.0f", unlocked, player->getGold());
  }
  auto* play = dynamic_cast<GS_GamePlay*>(scene);
  GameLevel* level = play ? play->getLevel() : nullptr;
  Dino* dino = level ? level->getDino() : nullptr;
  if (level && dino) {
    append(stateText, ",\"end\":%.0f", level->getEndGameType());
    append(stateText, ",\"dino\":{\"x\":%.2f,\"y\":%.2f,\"state\":%.0f", dino->getPosition().x,
           dino->getPosition().y, dino->getState());
    stateText += std::string(",\"climbing\":") + (dino->getIsClimbing() ? "true" : "false") +
                 ",\"air\":" + (dino->getIsAir() ? "true" : "false") + "}";
    if (const MapGame* map = level->getMapGame()) stateText += ",\"buildings\":" + buildingsOf(*map);
  }
  stateText += "}";
  return stateText.c_str();
}

// Where the page writes the name of a node to ask about (at most 127 bytes and a zero).
EMSCRIPTEN_KEEPALIVE char* stompolis_test_name_buffer() { return askedName; }

// The centre of the named node of the running screen in design points (y up), as a touch
// there would give it (axis 0: x, 1: y); NaN when no visible node has that name.
EMSCRIPTEN_KEEPALIVE float stompolis_test_node_centre(int axis) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  engine::Node* node = scene ? engine::ui::Helper::seekNodeByName(scene, askedName) : nullptr;
  if (!node) return __builtin_nanf("");
  for (engine::Node* up = node; up; up = up->getParent())
    if (!up->isVisible()) return __builtin_nanf("");
  const engine::Size size = node->getContentSize();
  const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  return axis == 0 ? centre.x : centre.y;
}

// The string of the named text of the running screen ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* stompolis_test_node_text() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  auto* text = dynamic_cast<engine::ui::Text*>(scene ? engine::ui::Helper::seekNodeByName(scene, askedName) : nullptr);
  stateText = text ? text->getString() : "";
  return stateText.c_str();
}

}  // extern "C"

// Called by the web host so that the linker keeps this file (nothing else refers to it).
void keepWebTestHooks() {}

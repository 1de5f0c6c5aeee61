/*
 * Gives each test of the player data its own files, settings and session, so that nothing saved by
 * one test is seen by another. Set-up writes the catalogue and upgrade table and points the
 * director's file utilities at the temporary folders, but loads nothing; a test that needs a
 * loaded profile calls start. From there restart imitates quitting and coming back with the saved
 * files kept, while startOnANewDevice deletes them first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/UserDefault.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "support/LayerSessions.h"

// A small catalogue and upgrade table in a temporary content folder, a temporary
// writable folder, and a session of the player data's own for each test.
class ProfileFixture : public ::testing::Test {
 protected:
  // The ids run 1, 7, 3, 4, so an id cannot stand in for a position: id 7 sits at index 1. The
  // rewards rise by 100 with each entry and show which one was used.
  static constexpr const char* kCatalogue = R"(<plist version="1.0"><dict><key>levels</key><array>
    <dict><key>id</key><integer>1</integer><key>mapUrl</key><string>a.plist</string>
          <key>name</key><string>One</string><key>gameMode</key><integer>0</integer>
          <key>Reward</key><integer>100</integer></dict>
    <dict><key>id</key><integer>7</integer><key>mapUrl</key><string>b.plist</string>
          <key>name</key><string>Two</string><key>gameMode</key><integer>2</integer>
          <key>Reward</key><integer>200</integer></dict>
    <dict><key>id</key><integer>3</integer><key>mapUrl</key><string>c.plist</string>
          <key>name</key><string>Three</string><key>gameMode</key><integer>1</integer>
          <key>Reward</key><integer>300</integer></dict>
    <dict><key>id</key><integer>4</integer><key>mapUrl</key><string>d.plist</string>
          <key>name</key><string>Soon</string><key>gameMode</key><integer>0</integer>
          <key>Reward</key><integer>400</integer></dict>
  </array></dict></plist>)";

  // Row n has DefaultValue 10 × (n + 1) and Values / Prices that make the level visible.
  static constexpr const char* kUpgrades = R"(<plist version="1.0"><dict><key>listUpgradeInfo</key><array>
    <dict><key>DefaultValue</key><integer>10</integer>
          <key>Values</key><array><integer>12</integer><integer>15</integer><integer>20</integer></array>
          <key>Prices</key><array><integer>100</integer><integer>250</integer><integer>500</integer></array></dict>
    <dict><key>DefaultValue</key><integer>100</integer>
          <key>Values</key><array><integer>110</integer><integer>120</integer><integer>130</integer></array>
          <key>Prices</key><array><integer>1</integer><integer>2</integer><integer>3</integer></array></dict>
    <dict><key>DefaultValue</key><real>50</real>
          <key>Values</key><array><real>55.5</real><integer>60</integer><integer>65</integer></array>
          <key>Prices</key><array><integer>1</integer><integer>2</integer><integer>3</integer></array></dict>
    <dict><key>DefaultValue</key><integer>80</integer>
          <key>Values</key><array><integer>85</integer><integer>90</integer><integer>95</integer></array>
          <key>Prices</key><array><integer>1</integer><integer>2</integer><integer>3</integer></array></dict>
    <dict><key>DefaultValue</key><real>1</real>
          <key>Values</key><array><real>1.5</real><integer>2</integer><integer>3</integer></array>
          <key>Prices</key><array><integer>1</integer><integer>2</integer><integer>3</integer></array></dict>
  </array></dict></plist>)";

  void SetUp() override {
    // Must come before the folders and the language are set, since those belong to the director
    // that is purged here.
    resetEngine();
    session.emplace();
    content.write("level/levelinfo.plist", kCatalogue);
    content.write("listUpgradeInfo.plist", kUpgrades);
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    files->setContentRoot(content.path());
    files->setWritablePath(saves.path());
    engine::Director::getInstance()->getDeviceInfo()->setLanguageCode("en");
  }

  void TearDown() override {
    // The session goes first, while the director and the settings store still exist; the pool is
    // cleared last and drops what was still waiting in it.
    session.reset();
    resetEngine();
    engine::AutoreleasePool::getInstance().clear();
  }

  static void resetEngine() {
    // The store has to be reset through the old director: after the purge, getInstance would give
    // a new one.
    engine::Director::getInstance()->resetUserDefault();
    engine::Director::purgeDirector();
  }

  // Empties the writable folder and resets everything, as on a device never played on.
  void startOnANewDevice() {
    // Tearing down comes before deleting because resetting the settings store writes what is
    // pending; in the other order that file would appear again in the emptied folder. Profile
    // pointers from before this call must not be used afterwards.
    TearDown();
    for (const std::string& name : saves.entries()) std::remove(saves.file(name).c_str());
    SetUp();
  }

  // What the loading scene does at start-up.
  PlayerInfo* start() {
    session->catalogue->loadLevel(GameData::kLevelCatalogueFile);
    PlayerInfo* player = session->profile.get();
    player->loadInfo();
    // The profile belongs to the session's slot, so take the pointer again after a restart.
    return player;
  }

  // Quits the game (the settings store writes what is pending) and starts it again.
  PlayerInfo* restart() {
    session.reset();
    // The director itself is kept, and with it the two folder paths, so the pending settings land
    // in the same writable folder that the new session then reads.
    engine::Director::getInstance()->resetUserDefault();
    engine::AutoreleasePool::getInstance().clear();
    session.emplace();
    return start();
  }

  engine::testing::TemporaryFolder content;
  engine::testing::TemporaryFolder saves;
  // Empty until set-up fills it, and replaced by a restart, whereas the two folders above last as
  // long as the fixture.
  std::optional<DataSession> session;
};

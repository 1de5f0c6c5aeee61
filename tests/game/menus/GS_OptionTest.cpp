/*
 * Drives the options screen of a running game with clicks and keys and checks what a choice does
 * to the widgets, the profile and the store. A typical test goes from reachMainMenu to
 * openOptions, acts on a button, then compares the screen with services().profile and
 * savedProfileValue. restartProfile comes after the change under test, because reloading tells a
 * saved choice from one held only in memory. One test counts frames instead, to follow the
 * dinosaur's walk.
 */
#include "game/menus/GS_Option.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "MenuHarness.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/Button.h"
#include "game/content/LanguageManager.h"
#include "game/data/GameData.h"
#include "game/data/GameTypes.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/play/GS_GamePlay.h"
#include "support/SavedProfile.h"

namespace {

using namespace menutest;

GS_Option* openOptions(GameHarness& game) { return open<GS_Option>(game, SCREEN_OPTION, 0); }

// The text of `key` in the table of `language`, read from the built content.
std::string textIn(LanguageTypez language, const std::string& key) {
  // Read from the file and not from the running game's texts, so the expected string does not
  // depend on the language loaded at that moment. An unknown key gives an empty string.
  const engine::ValueMap table = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(
      LanguageManager::getFileName(language));
  auto found = table.find(key);
  return found == table.end() ? std::string() : found->second.asString();
}

// The profile as a restarted game reads it from the store.
void restartProfile(GameHarness& game) {
  // Flushed first, so that loadInfo reads the values just set and not what the store held before
  // them.
  engine::Director::getInstance()->getUserDefault()->flush();
  game.services().profile.reset();
  game.services().profile->loadInfo();
}

TEST(GS_OptionTest, TheSchemeInForceIsTheDisabledButtonAndAnyOtherStoredValueIsClassic) {
  struct Case {
    int stored;
    ControlType shown;
  };
  // 5 and -1 name no scheme: with 5 stored, the classic button has to be the dark, disabled one
  // and the label has to read as for 0.
  const Case cases[] = {{0, CONTROL_CLASSIC},
                        {1, CONTROL_ALTERNATIVE},
                        {2, CONTROL_MODERN},
                        {5, CONTROL_CLASSIC},
                        {-1, CONTROL_CLASSIC}};
  GameHarness game;
  reachMainMenu(game);
  for (const Case& c : cases) {
    game.services().profile->setControlType(static_cast<ControlType>(c.stored));
    // From the second case on, a GS_Option is already open and can satisfy the wait at once. The
    // 30 settling frames let the new screen take its place, and the pointer is fetched after them,
    // so one from an earlier pass must not be kept.
    GS_Option* options = openOptions(game);
    ASSERT_NE(options, nullptr);
    for (ControlType type : {CONTROL_CLASSIC, CONTROL_ALTERNATIVE, CONTROL_MODERN}) {
      EXPECT_EQ(options->getControlButton(type)->isEnabled(), type != c.shown) << c.stored << " " << type;
      EXPECT_EQ(options->getControlButton(type)->isBright(), type != c.shown) << c.stored << " " << type;
    }
    // Indexed by the scheme shown, so the order has to follow the values of ControlType.
    const char* keys[] = {"option_jump_classic", "option_jump_alternative", "option_jump_modern"};
    EXPECT_EQ(textOf(find(game, "Text_Control")), game.services().texts->getText(keys[c.shown]));
  }
}

TEST(GS_OptionTest, AChosenSchemeIsSavedAtOnceAndReachesTheNextLevelsDisplay) {
  GameHarness game;
  reachMainMenu(game);
  GS_Option* options = openOptions(game);
  ASSERT_TRUE(game.clickNode("Button_Control_Modern"));
  EXPECT_FALSE(options->getControlButton(CONTROL_MODERN)->isEnabled());
  EXPECT_TRUE(options->getControlButton(CONTROL_CLASSIC)->isEnabled());
  EXPECT_EQ(textOf(find(game, "Text_Control_Tip")),
            game.services().texts->getText("option_jump_hint_modern"));
  // The fallback -1 is no scheme, so a value that was never written fails here.
  EXPECT_EQ(savedProfileValue("control_type", -1).asInt(), CONTROL_MODERN);
  // The scheme in force takes no click.
  game.services().profile->setControlType(CONTROL_CLASSIC);
  // The profile was set to classic without telling the screen, so the modern button is still
  // disabled. A click that got through would turn the profile back to modern and show up in the
  // next line.
  ASSERT_TRUE(game.clickNode("Button_Control_Modern"));
  EXPECT_EQ(game.services().profile->getControlType(), CONTROL_CLASSIC);
  game.services().profile->setControlType(CONTROL_MODERN);

  restartProfile(game);
  EXPECT_EQ(game.services().profile->getControlType(), CONTROL_MODERN);
  // Opens levels 0 and 1, which makes index 1 playable. Level 0 would ask a new player for the
  // controls first, and the answer would replace the saved scheme.
  unlockLevels(game, 2);
  GS_GamePlay::selectLevel(game.services(), 1);
  game.services().navigator.open(SCREEN_GAME_PLAY, kPlayChosenLevel);
  ASSERT_GT(
      game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
  EXPECT_EQ(game.getGamePlay()->getControls().getControlType(), CONTROL_MODERN);
}

TEST(GS_OptionTest, EachLanguageIsSavedAtOnceAndEveryScreenBuiltAfterwardsSpeaksIt) {
  GameHarness game;
  reachMainMenu(game);
  // English comes last, so choosing it is a real change from Polish, whatever language the profile
  // began with.
  const LanguageTypez order[] = {LANG_VI, LANG_PT, LANG_ES, LANG_FR, LANG_DE, LANG_RU, LANG_PL, LANG_EN};
  for (LanguageTypez language : order) {
    GS_Option* options = openOptions(game);
    game.click(GameHarness::centreOf(options->getLanguageButton(language)));
    EXPECT_EQ(game.services().profile->getLanguage(), language);
    // Exactly one mark may show: after a click on French, the tag equal to LANG_FR is lit and the
    // others are dark. This relies on the language values running from 0 to LANGUAGE_COUNT - 1.
    for (int tag = 0; tag < LANGUAGE_COUNT; ++tag) {
      engine::Node* mark =
          engine::ui::Helper::seekNodeByName(options->getLanguageButton(tag), "Sprite_HightLight");
      EXPECT_EQ(mark->isVisible(), tag == language) << language << " " << tag;
    }
    EXPECT_EQ(savedProfileValue("player_language", -1).asInt(), language);

    // Leaving with the back key and starting again keeps it, and the next screens speak it.
    game.pressKey(SDLK_ESCAPE);
    ASSERT_NE(waitFor<GS_MainMenu>(game, 2), nullptr);
    restartProfile(game);
    EXPECT_EQ(game.services().profile->getLanguage(), language);
    auto* play = find<engine::ui::Button>(game, "Button_Play");
    ASSERT_NE(play, nullptr);
    // This menu was built before the profile was reloaded and the city map below is built after
    // it, so the two checks cover the language in use and the one read back.
    EXPECT_EQ(play->getTitleText(), textIn(language, "play")) << language;
    ASSERT_NE(open<GS_ChooseLevel>(game, SCREEN_CHOOSE_LEVEL, 0), nullptr);
    EXPECT_EQ(textOf(find(game, "Text_PowerUp")), textIn(language, "power_up")) << language;
  }
}

TEST(GS_OptionTest, SoundAndMusicSwitchesStrikeThemselvesThroughAndAreSaved) {
  GameHarness game;
  reachMainMenu(game);
  // The clicks below toggle, so the test needs sound to be on at the start.
  ASSERT_TRUE(game.services().profile->getIsSound());
  ASSERT_NE(openOptions(game), nullptr);
  // isShown is also false for a node that is not found; the check after the click proves that the
  // sprite exists.
  EXPECT_FALSE(isShown(find(game, "Sprite_DisableSound")));
  ASSERT_TRUE(game.clickNode("Button_Sound"));
  EXPECT_FALSE(game.services().profile->getIsSound());
  EXPECT_TRUE(isShown(find(game, "Sprite_DisableSound")));
  ASSERT_TRUE(game.clickNode("Button_Music"));
  EXPECT_FALSE(game.services().profile->getIsMusic());
  EXPECT_TRUE(isShown(find(game, "Sprite_DisableMusic")));
  restartProfile(game);
  EXPECT_FALSE(game.services().profile->getIsSound());
  EXPECT_FALSE(game.services().profile->getIsMusic());
  // A screen built with the switches off shows them off.
  ASSERT_NE(openOptions(game), nullptr);
  EXPECT_TRUE(isShown(find(game, "Sprite_DisableSound")));
  ASSERT_TRUE(game.clickNode("Button_Sound"));
  EXPECT_TRUE(game.services().profile->getIsSound());
  EXPECT_FALSE(isShown(find(game, "Sprite_DisableSound")));
}

TEST(GS_OptionTest, TheDinosaurStandsASecondThenWalksBackAndForth) {
  GameHarness game;
  reachMainMenu(game);
  // Opened without openOptions, whose 30 settling frames would use up half of the second the
  // dinosaur stands.
  game.services().navigator.open(SCREEN_OPTION);
  ASSERT_NE(waitFor<GS_Option>(game, 0), nullptr);
  GS_Option* options = game.getScreenAs<GS_Option>();
  Dino* dino = options->getMenuDino();
  ASSERT_NE(dino, nullptr);
  EXPECT_FALSE(dino->getIsNotMenu());
  const float start = dino->getPosition().x;
  EXPECT_EQ(start, 200);
  game.step(50);
  EXPECT_FALSE(options->getIsStarted());
  EXPECT_EQ(dino->getPosition().x, start) << "standing";
  game.step(20);
  EXPECT_TRUE(options->getIsStarted());
  // A leg lasts 150 / speed seconds; the dinosaur is back where it turned after the next.
  const int legFrames = static_cast<int>(150 / game.services().profile->getDinoSpeed() * 60);
  // The walk starts at about frame 60, and 70 have passed. At a speed of 100, a leg would be 90
  // frames: this step stops at 140, ten before the turn, and the 30 after it reach 170, well into
  // the way back.
  game.step(legFrames - 20);
  const float turn = dino->getPosition().x;
  EXPECT_GT(turn, start + 100) << "walked right";
  EXPECT_EQ(dino->getDirectionMove(), MOVE_RIGHT);
  game.step(30);
  EXPECT_EQ(dino->getDirectionMove(), MOVE_LEFT);
  game.step(legFrames);
  EXPECT_LT(dino->getPosition().x, turn - 100) << "walked back";
}

TEST(GS_OptionTest, TheBackButtonAndTheBackKeyReturnToTheMainMenu) {
  GameHarness game;
  reachMainMenu(game);
  ASSERT_NE(openOptions(game), nullptr);
  ASSERT_TRUE(game.clickNode("Button_Back"));
  ASSERT_NE(waitFor<GS_MainMenu>(game, 1), nullptr);
  ASSERT_TRUE(game.clickNode("Button_Option"));
  ASSERT_NE(waitFor<GS_Option>(game, 1), nullptr);
  game.pressKey(SDLK_ESCAPE);
  ASSERT_NE(waitFor<GS_MainMenu>(game, 1), nullptr);
}

}  // namespace

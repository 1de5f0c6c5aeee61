// The menus' music in the real game: it starts with the main menu, plays on from one menu to
// the next, gives way to the gameplay's music in a level and comes back after it.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "MenuHarness.h"
#include "engine/audio/AudioEngine.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_Option.h"
#include "game/play/GS_GamePlay.h"

namespace {

using namespace menutest;

constexpr const char* kMenuMusic = "sound/intro.mp3";
constexpr const char* kGameplayMusic = "sound/background.mp3";

// The music playing, or "" when none plays.
std::string musicPlaying() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  return audio->isBackgroundMusicPlaying() ? audio->getBackgroundMusic() : std::string();
}

void playLevel(GameHarness& game) {
  GS_GamePlay::startLevel(game.services(), 0);
  ASSERT_GE(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120), 0);
}

TEST(MenuMusicTest, TheMenusPlayTheirMusicOnFromScreenToScreenAndALevelReplacesIt) {
  GameHarness game;
  reachMainMenu(game);
  EXPECT_EQ(musicPlaying(), kMenuMusic);

  // Paused, the music keeps its place: a menu that started it again would put it back at
  // the beginning (and playing).
  SDL_Delay(200);
  engine::AudioEngine::getInstance()->pauseAll();
  Mix_Music* music = nullptr;  // the one playing
  const double place = Mix_GetMusicPosition(music);
  ASSERT_GT(place, 0.0);
  struct Step {
    ScreenId screen;
    const char* name;
  };
  for (const Step& step : {Step{SCREEN_OPTION, "options"}, Step{SCREEN_MAIN_MENU, "main menu"},
                           Step{SCREEN_CHOOSE_LEVEL, "city map"}, Step{SCREEN_DINO_SELECT, "dinosaurs"}}) {
    game.services().navigator.open(step.screen, 0);
    game.step(10);
    EXPECT_EQ(musicPlaying(), kMenuMusic) << step.name;
    EXPECT_DOUBLE_EQ(Mix_GetMusicPosition(music), place) << step.name << ": the music started over";
  }
  engine::AudioEngine::getInstance()->resumeAll();

  playLevel(game);
  EXPECT_EQ(musicPlaying(), kGameplayMusic);
  // The results' way out leads to the dinosaurs, the city map or the main menu.
  for (ScreenId screen : {SCREEN_DINO_SELECT, SCREEN_CHOOSE_LEVEL, SCREEN_MAIN_MENU}) {
    playLevel(game);
    game.services().navigator.open(screen, 0);
    game.step(10);
    EXPECT_EQ(musicPlaying(), kMenuMusic) << "screen " << screen;
  }
}

TEST(MenuMusicTest, WithMusicOffTheMenusAreSilentAndTheOptionsSwitchIsHeardAtOnce) {
  GameHarness game;
  reachMainMenu(game);
  ASSERT_NE(open<GS_Option>(game, SCREEN_OPTION), nullptr);
  ASSERT_TRUE(game.clickNode("Button_Music"));
  EXPECT_FALSE(game.services().profile->getIsMusic());
  EXPECT_EQ(musicPlaying(), "") << "switched off in the options, the music stops";

  for (ScreenId screen : {SCREEN_MAIN_MENU, SCREEN_CHOOSE_LEVEL, SCREEN_DINO_SELECT}) {
    game.services().navigator.open(screen, 0);
    game.step(10);
    EXPECT_EQ(musicPlaying(), "") << "screen " << screen;
  }

  ASSERT_NE(open<GS_Option>(game, SCREEN_OPTION), nullptr);
  ASSERT_TRUE(game.clickNode("Button_Music"));
  EXPECT_EQ(musicPlaying(), kMenuMusic) << "switched on again, the menus' music comes back";
}

}  // namespace

// The real game with its content streamed: a screen whose dinosaur has not come yet waits
// on the fetching screen (drawn into fetching_screen/ in the build) and opens once it has;
// and the game played from a folder that holds only the first group, as the page starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/io/IoTestSupport.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/Services.h"
#include "game/data/GameData.h"
#include "game/play/GS_GamePlay.h"

#include "engine/io/AssetAvailability.h"
#include "engine/io/StreamedAssets.h"
#include "game/app/GS_Fetching.h"
#include "game/content/ContentGroups.h"
#include "game/data/GameTypes.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/play/harness/GameHarness.h"
#include "support/LogCapture.h"

namespace {

// Every fetch goes as far as the test lets it.
class SteeredFetcher : public engine::FileFetcher {
 public:
  // Kept by the test, outside the fetcher: the fetcher itself moves into the Director's assets,
  // and the test steers it afterwards through this struct.
  struct Network {
    State state = State::RUNNING;
    double share = 0.5;  // of each file, while running
    int started = 0;
  };
  SteeredFetcher(Network& network, const engine::AssetManifest& manifest) : network(network) {
    // Names and sizes are copied, since the manifest itself is moved into the streamed assets
    // after the fetcher is built. A file's place in this list is its fetch id.
    for (const engine::AssetGroup& group : manifest.groups)
      for (const engine::AssetFile& file : group.files) sizes.push_back({file.name, file.size});
  }
  int start(const std::string& name) override {
    ++network.started;
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i].first == name) return static_cast<int>(i);
    // A name the manifest does not hold gets no id; polling with -1 would make at() throw.
    return -1;
  }
  State poll(int id, std::uint64_t& bytes) override {
    // At a share of 0.5 a file of 1000 bytes reports 500.
    bytes = static_cast<std::uint64_t>(static_cast<double>(sizes.at(static_cast<std::size_t>(id)).second) * network.share);
    return network.state;
  }

 private:
  Network& network;
  std::vector<std::pair<std::string, std::uint64_t>> sizes;
};

engine::AssetManifest builtManifest() {
  std::ifstream in(STOMPOLIS_CONTENT_GROUPS);
  std::ostringstream text;
  text << in.rdbuf();
  engine::AssetManifest manifest;
  std::string problem;
  // EXPECT, not ASSERT: an ASSERT returns without a value, which a function that returns the
  // manifest cannot do.
  EXPECT_TRUE(engine::parseAssetManifest(text.str(), manifest, problem)) << problem;
  return manifest;
}

TEST(FetchingScreen, TheCityMapWaitsForTheDinosaurItShowsThenOpens) {
  GameHarness game;
  ASSERT_TRUE(game.reachMainMenu());
  SteeredFetcher::Network network;
  engine::AssetManifest manifest = builtManifest();
  auto fetcher = std::make_unique<SteeredFetcher>(network, manifest);
  // Set only once the main menu is up, so the start does not depend on the steered network.
  engine::Director::getInstance()->setAssets(std::make_unique<engine::StreamedAssets>(std::move(manifest), std::move(fetcher)));

  ASSERT_TRUE(game.clickNode("Button_Play"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_Fetching>() != nullptr; }, 10), 0);
  game.step(20);
  auto* fetching = game.getScreenAs<GS_Fetching>();
  ASSERT_NE(fetching, nullptr);
  // Each file stands at half its size, so the total is half too, whatever the sizes; the tolerance
  // takes up the bytes lost in rounding down.
  EXPECT_NEAR(fetching->getPercent(), 50.0f, 0.5f);
  EXPECT_GT(network.started, 0);
  std::filesystem::create_directories(STOMPOLIS_FETCHING_SCREEN_DIR);
  EXPECT_TRUE(game.saveScreenshot(std::string(STOMPOLIS_FETCHING_SCREEN_DIR) + "/GS_Fetching.png"));

  // The fetcher sees this at its next poll, through its reference.
  network.state = engine::FileFetcher::State::DONE;
  EXPECT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 60), 0);
  // The fetcher refers to the local network, so the Director gives it up before the test returns.
  engine::Director::getInstance()->setAssets(nullptr);
}

// Copies a file from the whole content folder into the started one when it "arrives":
// nothing arrives while the network is closed.
class CopyingFetcher : public engine::FileFetcher {
 public:
  // Both folders are put straight before a file's name, so each has to end in a separator.
  CopyingFetcher(bool& open, std::string from, std::string to)
      : open(open), from(std::move(from)), to(std::move(to)) {}
  int start(const std::string& name) override {
    // Each request takes a new id, the index of its name: the first is 0, and a name asked for
    // twice has two.
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
  }
  State poll(int id, std::uint64_t& bytes) override {
    bytes = 0;
    if (!open) return State::RUNNING;
    const std::string& name = names.at(static_cast<std::size_t>(id));
    // The copy is made within the poll, so the file is in place before DONE is returned.
    std::filesystem::create_directories(std::filesystem::path(to + name).parent_path());
    // Without overwriting, a file fetched a second time would make copy_file throw.
    std::filesystem::copy_file(from + name, to + name, std::filesystem::copy_options::overwrite_existing);
    return State::DONE;
  }

 private:
  bool& open;
  std::string from;
  std::string to;
  std::vector<std::string> names;
};

// Every complaint about content the game logged (a missing file, frame or animation).
std::string complaints(const LogCapture& log) {
  // Stays empty when nothing was complained about, so a test compares with "" and a failure prints
  // the lines themselves.
  std::string lines;
  for (const LogCapture::Line& line : log.lines) {
    if (line.level != engine::LogLevel::Info && (line.tag == "CONTENT" || line.tag == "RENDER" || line.tag == "AUDIO"))
      lines += line.text() + "\n";
  }
  return lines;
}

TEST(StreamedGame, StartsFromTheFirstGroupAloneAndPlaysTheFirstCityOnceItsGroupsCame) {
  engine::AssetManifest manifest = builtManifest();
  // front() below needs at least one group.
  ASSERT_FALSE(manifest.groups.empty());
  engine::testing::TemporaryFolder started;
  const std::string whole = std::string(STOMPOLIS_CONTENT_DIR) + "/";
  for (const engine::AssetFile& file : manifest.groups.front().files) {
    std::filesystem::create_directories(std::filesystem::path(started.file(file.name)).parent_path());
    std::filesystem::copy_file(whole + file.name, started.file(file.name));
  }

  // Listens before the game is built, so complaints from its start count too.
  LogCapture log;
  GameHarness::Options options;
  options.contentFolder = started.path();
  GameHarness game(options);
  bool networkOpen = false;
  engine::Director::getInstance()->setAssets(std::make_unique<engine::StreamedAssets>(
      std::move(manifest), std::make_unique<CopyingFetcher>(networkOpen, whole, started.path())));
  ASSERT_TRUE(game.reachMainMenu());
  // The network is still closed, so whatever these frames show comes from the first group.
  game.step(60);
  EXPECT_EQ(complaints(log), "") << "the loading scene and the main menu stand on the first group";

  ASSERT_TRUE(game.clickNode("Button_Play"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_Fetching>() != nullptr; }, 10), 0);
  // Opened only after the fetching screen was seen, which proves that the map did wait.
  networkOpen = true;
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 60), 0);
  game.step(60);
  ASSERT_TRUE(game.clickNode("Button_Start"));
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 240), 0);
  if (game.getGamePlay()->getSelectController()) game.clickNode("Button_4");
  // Long enough for the city's first people and vehicles to come.
  game.step(900);
  EXPECT_EQ(complaints(log), "") << "the city map and the first city have what they show";
  // Each check from here on answers for its own screen alone.
  log.lines.clear();

  // Every other screen, reached as the menus reach it, has what it shows once it opens.
  const auto endless = [] { GameData::getInstance()->setIsEndlessGame(true); };
  // An empty std::function would throw when called, so visits without preparation get this one.
  const auto none = [] {};
  struct Visit {
    const char* what;
    ScreenId screen;
    std::function<void()> before;
  };
  // The endless city comes last because its flag is not turned back between visits.
  const Visit visits[] = {{"the options", SCREEN_OPTION, none},
                          {"the dinosaur selection", SCREEN_DINO_SELECT, none},
                          {"the jump mini game", SCREEN_MINI_GAME_JUMP, none},
                          {"an endless city", SCREEN_GAME_PLAY, endless}};
  for (const Visit& visit : visits) {
    visit.before();
    ASSERT_TRUE(game.services().navigator.open(visit.screen, kPlayChosenLevel)) << visit.what;
    // Lets the navigator leave the old screen first; otherwise the condition below could already
    // hold on it.
    game.step(2);
    ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_Fetching>() == nullptr; }, 120), 0) << visit.what;
    game.step(90);
    EXPECT_EQ(complaints(log), "") << visit.what;
    log.lines.clear();
  }
  engine::Director::getInstance()->setAssets(nullptr);
}

}  // namespace

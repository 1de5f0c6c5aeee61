/*
 * Checks when groups of streamed files count as available, what is fetched for them and how
 * progress adds up. The store talks to a fake fetcher that only records each start; the test then
 * edits the record to say how far a fetch has come or how it ended, and the store sees that on its
 * next poll. No threads or real transfers are involved, so each step happens exactly when the test
 * makes it. The last test stands apart and checks how content names are escaped for URLs.
 */
#include "engine/io/StreamedAssets.h"
#include "engine/io/WebFileFetcher.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace engine {
namespace {

// Fetches that the test finishes or fails by hand.
struct FakeNetwork {
  struct Fetch {
    std::string name;
    FileFetcher::State state = FileFetcher::State::RUNNING;
    std::uint64_t bytes = 0;
  };
  // In order of starting, and never shortened: a fetch's position is the id that the fetcher hands
  // out.
  std::vector<Fetch> fetches;

  int startsOf(const std::string& name) const {
    int count = 0;
    for (const Fetch& fetch : fetches) count += fetch.name == name;
    return count;
  }
  // Searches from the back, because a retry adds a second entry under the same name and the test
  // means the newer one. The reference holds only until the next start, as a growing vector may
  // move its entries.
  Fetch& last(const std::string& name) {
    for (auto it = fetches.rbegin(); it != fetches.rend(); ++it) {
      if (it->name == name) return *it;
    }
    ADD_FAILURE() << name << " was never fetched";
    return fetches.front();
  }
  void finish(const std::string& name) { last(name).state = FileFetcher::State::DONE; }
};

class FakeFetcher : public FileFetcher {
 public:
  explicit FakeFetcher(FakeNetwork& network) : network(network) {}
  int start(const std::string& name) override {
    // Only the name is given, so a new fetch begins as RUNNING with 0 bytes.
    network.fetches.push_back({name});
    return static_cast<int>(network.fetches.size()) - 1;
  }
  State poll(int id, std::uint64_t& bytes) override {
    // at() throws for an id that was never handed out, so polling a wrong one fails the test
    // instead of reading stray memory.
    const FakeNetwork::Fetch& fetch = network.fetches.at(static_cast<std::size_t>(id));
    bytes = fetch.bytes;
    return fetch.state;
  }

 private:
  FakeNetwork& network;
};

class StreamedAssetsTest : public ::testing::Test {
 protected:
  StreamedAssetsTest() {
    AssetManifest manifest;
    // The first group is the one taken to be present from the start. dino/trex.plist is listed in
    // two groups on purpose, so that fetching and counting a shared file once can be checked.
    manifest.groups = {{"core", {{"gui/menu.png", 100}}},
                       {"main/trex", {{"dino/trex.png", 1000}, {"dino/trex.plist", 10}}},
                       {"sidekicks", {{"dino/raptor.png", 200}, {"dino/trex.plist", 10}}},
                       {"city/1", {{"level/level1.plist", 50}}}};
    assets = std::make_unique<StreamedAssets>(std::move(manifest), std::make_unique<FakeFetcher>(network));
  }
  // Declared before assets, so it is destroyed after it: the fetcher inside assets holds a
  // reference to this object.
  FakeNetwork network;
  std::unique_ptr<StreamedAssets> assets;
};

TEST_F(StreamedAssetsTest, TheFirstGroupAndUnlistedGroupsAreThereWithoutFetching) {
  EXPECT_TRUE(assets->isAvailable("core"));
  EXPECT_TRUE(assets->isAvailable("not/streamed"));
  assets->request("core");
  assets->request("not/streamed");
  EXPECT_TRUE(network.fetches.empty());
  // Progress is complete without a single fetch, so a caller waiting for these groups does not
  // wait at all.
  EXPECT_TRUE(assets->progress({"core", "not/streamed"}).complete);
}

TEST_F(StreamedAssetsTest, AGroupArrivesWhenEveryOneOfItsFilesHas) {
  EXPECT_FALSE(assets->isAvailable("main/trex"));
  EXPECT_TRUE(network.fetches.empty()) << "asking is not fetching";
  assets->request("main/trex");
  EXPECT_EQ(network.startsOf("dino/trex.png"), 1);
  EXPECT_EQ(network.startsOf("dino/trex.plist"), 1);
  network.finish("dino/trex.plist");
  EXPECT_FALSE(assets->isAvailable("main/trex"));
  network.finish("dino/trex.png");
  EXPECT_TRUE(assets->isAvailable("main/trex"));
}

TEST_F(StreamedAssetsTest, EachFileIsFetchedOnceHoweverOftenAndByWhomItIsAskedFor) {
  assets->request("main/trex");
  assets->request("main/trex");
  assets->request("sidekicks");  // shares trex.plist, still on its way
  EXPECT_EQ(network.startsOf("dino/trex.plist"), 1);
  network.finish("dino/trex.plist");
  network.finish("dino/trex.png");
  assets->request("main/trex");
  EXPECT_EQ(network.startsOf("dino/trex.png"), 1);
  // Three starts for three different files: trex.png and trex.plist from main/trex, and raptor.png
  // from sidekicks.
  EXPECT_EQ(network.fetches.size(), 3u);
}

TEST_F(StreamedAssetsTest, ProgressCountsArrivedBytesAndSharedFilesOnce) {
  assets->requestAll({"main/trex", "sidekicks"});
  network.last("dino/trex.png").bytes = 400;
  network.finish("dino/trex.plist");
  AssetAvailability::Progress progress = assets->progress({"main/trex", "sidekicks"});
  // The plist is in both groups but adds its 10 bytes once: 1000 + 10 + 200 = 1210.
  EXPECT_EQ(progress.bytesTotal, 1000u + 10u + 200u);
  // The running trex.png counts with the 400 bytes reported so far. The finished plist counts with
  // its manifest size of 10, although its fetch still reports 0 bytes.
  EXPECT_EQ(progress.bytesDone, 400u + 10u);
  EXPECT_FALSE(progress.complete);
  EXPECT_FALSE(progress.failed);
  // A server that sends more than the manifest says cannot push the bar past the end.
  network.last("dino/raptor.png").bytes = 5000;
  // The reported 5000 bytes are capped at the 200 in the manifest, and the plist that has arrived
  // adds 10.
  EXPECT_EQ(assets->progress({"sidekicks"}).bytesDone, 210u);

  network.finish("dino/trex.png");
  network.finish("dino/raptor.png");
  progress = assets->progress({"main/trex", "sidekicks"});
  EXPECT_TRUE(progress.complete);
  EXPECT_EQ(progress.bytesDone, progress.bytesTotal);
}

// A file that arrives damaged (cut off, or another build's) is as good as not fetched.
TEST_F(StreamedAssetsTest, AFileThatArrivesBrokenIsFetchedAgain) {
  int checks = 0;
  assets->setFileCheck([&checks](const std::string& name) -> std::string {
    ++checks;
    // An empty answer accepts the file, and other text is the reason for refusing it. With each
    // arrival checked once, the first round brings the count to 2 at most, so trex.png is refused;
    // its second arrival is check 3 and passes.
    return name == "dino/trex.png" && checks < 3 ? "it holds 500 bytes, not 1000" : "";
  });
  assets->request("main/trex");
  network.finish("dino/trex.plist");
  network.finish("dino/trex.png");
  EXPECT_FALSE(assets->isAvailable("main/trex"));
  EXPECT_TRUE(assets->progress({"main/trex"}).failed);
  assets->request("main/trex");
  EXPECT_EQ(network.startsOf("dino/trex.png"), 2);
  EXPECT_EQ(network.startsOf("dino/trex.plist"), 1) << "what arrived whole stays";
  network.finish("dino/trex.png");
  EXPECT_TRUE(assets->isAvailable("main/trex"));
}

TEST_F(StreamedAssetsTest, AFailedFileIsFetchedAgainOnlyWhenAskedAgain) {
  assets->request("main/trex");
  network.finish("dino/trex.plist");
  network.last("dino/trex.png").state = FileFetcher::State::FAILED;
  AssetAvailability::Progress progress = assets->progress({"main/trex"});
  EXPECT_TRUE(progress.failed);
  EXPECT_FALSE(progress.complete);
  EXPECT_FALSE(assets->isAvailable("main/trex"));
  // progress and isAvailable have both been asked since the failure, and neither may start a
  // fetch; only request does.
  EXPECT_EQ(network.startsOf("dino/trex.png"), 1) << "no retry behind the caller's back";

  assets->request("main/trex");
  EXPECT_EQ(network.startsOf("dino/trex.png"), 2);
  EXPECT_EQ(network.startsOf("dino/trex.plist"), 1) << "what arrived stays";
  // Asking again clears the failure at once, while the new fetch is still running.
  EXPECT_FALSE(assets->progress({"main/trex"}).failed);
  network.finish("dino/trex.png");
  EXPECT_TRUE(assets->isAvailable("main/trex"));
}

// '/' stays as the separator, and other special characters are escaped byte by byte: a space
// becomes %20, and the two UTF-8 bytes of the accented letter become %C3%A9. '%' itself has to
// become %25, or the server would decode part of the name.
TEST(WebFileFetcher, ContentNamesBecomeURLPathsThatNameTheSameFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"dino/trex.png", "dino/trex.png"},
      {"fonts/UTM Impact.ttf", "fonts/UTM%20Impact.ttf"},
      {"level/endless/level1.1.plist", "level/endless/level1.1.plist"},
      // What a URL would read as a query, a fragment or an escape stays part of the name.
      {"a?b#c%d+e", "a%3Fb%23c%25d%2Be"},
      {"gui/caf\xc3\xa9.png", "gui/caf%C3%A9.png"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(WebFileFetcher::urlPathOf(name), path) << name;
}

}  // namespace
}  // namespace engine

/*
 * Writes small JSON files into a temporary Notes folder and loads them through the assets layer as
 * a test type. The layer walks its roots, offers each file to the type's fromAsset, and keeps the
 * resulting objects for later loads, so state set on them lasts as long as the layer does. The
 * last two tests leave that folder alone and look at the layer each world owns and at the default
 * roots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/assets/Assets.h"

namespace {

namespace fs = std::filesystem;

// A file can fail in two ways here: another kind, or none, returns null, while a missing or
// wrongly typed number makes the JSON library throw. The loader has to get past both.
struct Note : sb::DataAsset {
  int number = 0;
  // Never read from a file, so a true value shows that a load returned an object used before.
  bool touched = false;
  static std::shared_ptr<Note> fromAsset(const sb::AssetFile& file) {
    if (file.data.value("kind", "") != "note") return nullptr;
    auto note = std::make_shared<Note>();
    note->number = file.data.at("number").get<int>();
    return note;
  }
};

struct AssetsFolder : ::testing::Test {
  // The test's name is part of the path, so tests running side by side do not share or delete each
  // other's files.
  fs::path root =
      fs::temp_directory_path() /
      ("switchback-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(root / "Notes"); }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // load looks for it.
    std::ofstream(root / "Notes" / name) << text;
  }
  static std::vector<int> numbers(const std::vector<std::shared_ptr<Note>>& notes) {
    std::vector<int> out;
    for (const auto& n : notes) out.push_back(n->number);
    return out;
  }
};

TEST_F(AssetsFolder, LoadsInNaturalNameOrderAndSkipsWhatItCannotRead) {
  // Plain string order would give 1, 10, 2, as "note_10" sorts before "note_2"; natural order
  // compares the digits as numbers and gives 1, 2, 10.
  write("note_10.json", R"({"kind": "note", "number": 10})");
  write("note_2.json", R"({"kind": "note", "number": 2})");
  write("note_01.json", R"({"kind": "note", "number": 1})");
  write("note_3.json", R"({"kind": "note", "number": "three"})");  // wrong type: skipped
  write("broken.json", R"({"kind": )");                            // not JSON: skipped
  write("other.json", R"({"kind": "song"})");                      // not a Note
  write("readme.txt", "not an asset");
  // The first root does not exist, so the search has to go on to the second.
  sb::Assets assets({(root / "missing").string(), root.string()});
  testing::internal::CaptureStderr();
  const auto notes = assets.loadAll<Note>("Notes");
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(numbers(notes), (std::vector<int>{1, 2, 10}));
  EXPECT_EQ(notes[2]->assetName(), "note_10");
  EXPECT_NE(warnings.find("broken.json"), std::string::npos);
  EXPECT_NE(warnings.find("note_3.json"), std::string::npos);
}

TEST_F(AssetsFolder, LaterLoadsHandOutTheSameObjectsWithTheirState) {
  write("a.json", R"({"kind": "note", "number": 7})");
  sb::Assets assets({root.string()});
  auto first = assets.loadAll<Note>("Notes");
  first[0]->touched = true;
  write("b.json", R"({"kind": "note", "number": 8})");  // read once per launch: not seen
  auto again = assets.loadAll<Note>("Notes");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].get(), first[0].get());
  EXPECT_TRUE(again[0]->touched);

  // A second layer stands for the next launch: it reads the folder anew, finds both files and
  // makes untouched objects.
  sb::Assets nextLaunch({root.string()});
  auto fresh = nextLaunch.loadAll<Note>("Notes");
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_FALSE(fresh[0]->touched);
}

TEST_F(AssetsFolder, AMissingFolderYieldsNothing) {
  sb::Assets assets({root.string()});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(assets.loadAll<Note>("Nowhere").empty());
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(Assets, EveryWorldHasItsOwnAssetsLayerThroughSceneLoads) {
  sbtest::TestWorld a;
  sb::Assets& layer = sb::assetsOf(a.world);
  EXPECT_EQ(&layer, a.world.system<sb::Assets>());
  a.world.loadSceneNow(content::kGalleryScene);
  EXPECT_EQ(&sb::assetsOf(a.world), &layer);
  sbtest::TestWorld b;
  EXPECT_NE(&sb::assetsOf(b.world), &layer);
}

TEST(Assets, TheDefaultRootsFindTheGamesResourcesFromAnyWorkingFolder) {
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process. The check below is an EXPECT, so a failure
  // still reaches the line that puts the folder back.
  fs::current_path(fs::temp_directory_path());
  sb::Assets assets;
  EXPECT_FALSE(assets.findFolder("Achievements").empty());
  fs::current_path(before);
}

}  // namespace

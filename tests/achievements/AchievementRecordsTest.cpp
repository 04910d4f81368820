/*
 * Checks achievement records as plain objects, as the set shipped in the Achievements folder, and
 * as JSON files written for the test. The first tests build records by hand and exercise their
 * setters, Reset and the progress count, which is a single byte. The last two load through
 * sb::Assets: one pins down what the real data must look like, the other how unusable numbers are
 * turned away without stopping the load.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "achievements/main/Achievement.h"
#include "achievements/main/ProgressAchievement.h"
#include "platform/assets/Assets.h"

namespace {

using Laurelite::Main::Achievement;
using Laurelite::Main::Picture;
using Laurelite::Main::ProgressAchievement;

// A picture is a shape, a colour and a label. Reset must leave these three untouched, so they
// differ from each other to show up a mix-up.
const Picture kLock{"padlock", {0.4f, 0.4f, 0.4f, 1.0f}, ""};
const Picture kUnlock{"ramp", {0.0f, 0.7f, 1.0f, 1.0f}, ""};
const Picture kPrize{"coins", {1.0f, 0.8f, 0.0f, 1.0f}, "1000"};

TEST(AchievementRecord, SettersReturnWhatTheyWereGiven) {
  Achievement a(4, "Take the jump", kLock, kUnlock, kPrize);
  EXPECT_TRUE(a.SetState(true));
  EXPECT_TRUE(a.GetState());
  // The setter answers with the new value, so a false here means false was stored, not that the
  // call failed.
  EXPECT_FALSE(a.SetPrizeCOllected(false));
  EXPECT_FALSE(a.GetPrizeCOllected());
}

TEST(AchievementRecord, ResetClearsThePlayersStateAndKeepsTheDesignersData) {
  Achievement a(4, "Take the jump", kLock, kUnlock, kPrize);
  a.SetState(true);
  a.SetPrizeCOllected(true);
  a.Reset();
  EXPECT_FALSE(a.GetState());
  EXPECT_FALSE(a.GetPrizeCOllected());
  EXPECT_EQ(a.GetID(), 4);
  EXPECT_EQ(a.GetHeader(), "Take the jump");
  EXPECT_EQ(a.GetLockedIcon(), kLock);
  EXPECT_EQ(a.GetUnlockedIcon(), kUnlock);
  EXPECT_EQ(a.GetPrize(), kPrize);

  ProgressAchievement p(20, "Find the secret", kLock, kUnlock, kPrize);
  p.AddProgress(70);
  p.SetState(true);
  p.SetPrizeCOllected(true);
  // Reset is called through the base type on purpose: the count returns to 0 only if the call
  // reaches the progress record's own version.
  Achievement& asBase = p;
  asBase.Reset();
  EXPECT_EQ(p.GetProgress(), 0);
  EXPECT_FALSE(p.GetState());
  EXPECT_FALSE(p.GetPrizeCOllected());
}

TEST(ProgressRecord, CountsWrapAt256AndOnlyTheExactMaximumCompletes) {
  struct Case {
    std::uint8_t start, add, after;
    bool complete;
  };
  // The count is kept modulo 256: 250 + 10 = 260 leaves 4. Completion asks for exactly 100, so 95
  // + 10 = 105 steps over it and stays incomplete.
  const Case cases[] = {{250, 10, 4, false}, {90, 10, 100, true},   {95, 10, 105, false},
                        {0, 100, 100, true}, {100, 10, 110, false}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    ProgressAchievement p(20, "Find the secret", kLock, kUnlock, kPrize);
    p.AddProgress(c.start);
    EXPECT_EQ(p.AddProgress(c.add), c.after) << int(c.start) << "+" << int(c.add);
    EXPECT_FALSE(p.GetState());  // adding never unlocks by itself
    // Check both returns the verdict and writes it into the state, which the next line reads back.
    EXPECT_EQ(p.Check(), c.complete);
    EXPECT_EQ(p.GetState(), c.complete);
  }
}

TEST(ProgressRecord, CheckLocksARecordWhoseCountMovedOffTheMaximum) {
  ProgressAchievement p(20, "Find the secret", kLock, kUnlock, kPrize);
  // 110 is past the maximum of 100, so Check takes back even a state that was set by hand.
  p.AddProgress(110);
  p.SetState(true);
  EXPECT_FALSE(p.Check());
  EXPECT_FALSE(p.GetState());
}

TEST(AchievementRecords, TheResourcesFolderHoldsIdsZeroToTwentyInLoadOrder) {
  sb::Assets assets;
  const auto records = assets.loadAll<Achievement>("Achievements");
  ASSERT_EQ(records.size(), 21u);
  std::set<std::string> headers;
  int progressRecords = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A record's place in the list equals its id, so the load order matters as well as the set of
    // ids.
    EXPECT_EQ(records[i]->GetID(), static_cast<int>(i));
    EXPECT_FALSE(records[i]->GetHeader().empty());
    // The second half of insert's result is false for a header already in the set. Records are
    // also looked up by header, which needs them to be unique.
    EXPECT_TRUE(headers.insert(records[i]->GetHeader()).second) << "header used twice";
    EXPECT_FALSE(records[i]->GetLockedIcon().shape.empty());
    EXPECT_FALSE(records[i]->GetUnlockedIcon().shape.empty());
    EXPECT_FALSE(records[i]->GetState());
    EXPECT_FALSE(records[i]->GetPrizeCOllected());
    if (auto* p = dynamic_cast<ProgressAchievement*>(records[i].get())) {
      ++progressRecords;
      EXPECT_EQ(p->MAX_PROGRESS_VALUE, 100);
    }
  }
  EXPECT_GE(progressRecords, 1);
  EXPECT_EQ(records[4]->GetHeader(), "Take the jump");
  EXPECT_EQ(records[3]->GetPrize().label, "1000");
}

// Numbers a record cannot hold are reported by file and field, and the other records load.
TEST(AchievementRecords, ANumberOutOfItsFieldsRangeSkipsThatFileInOneLine) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array, not a pointer
  // to a literal.
  char pattern[] = "/tmp/sbrecordsXXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  const std::filesystem::path folder = root / "Achievements";
  std::filesystem::create_directory(folder);
  const std::string pictures =
      R"("header": "h", "icon_lock": {"shape": "padlock"}, "icon_unlock": {"shape": "flag"},)"
      R"("prize": {"shape": "coins"})";
  // Two numbers are chosen to look harmless once cut down: 4294967396 is 2^32 + 100 and 356 is 256
  // + 100, so both would wrap to 100. The others are too large, not whole, or a string. A_0 and
  // A_6 are valid and surround the bad ones.
  const std::pair<const char*, std::string> files[] = {
      {"A_0", R"({"type": "Achievement", "id": 0, )" + pictures + "}"},
      {"A_1", R"({"type": "Achievement", "id": 1e300, )" + pictures + "}"},
      {"A_2", R"({"type": "Achievement", "id": 2.5, )" + pictures + "}"},
      {"A_3", R"({"type": "Achievement", "id": 4294967396, )" + pictures + "}"},
      {"A_4",
       R"({"type": "ProgressAchievement", "id": 4, "MAX_PROGRESS_VALUE": 356, )" + pictures + "}"},
      {"A_5", R"({"type": "Achievement", "id": "5", )" + pictures + "}"},
      {"A_6",
       R"({"type": "ProgressAchievement", "id": 6, "MAX_PROGRESS_VALUE": 50, )" + pictures + "}"},
  };
  for (const auto& [name, text] : files)
    std::ofstream(folder / (std::string(name) + ".json")) << text;
  sb::Assets assets({root.string()});
  testing::internal::CaptureStderr();
  const auto records = assets.loadAll<Achievement>("Achievements");
  const std::string said = testing::internal::GetCapturedStderr();
  // The folder goes before the first ASSERT, because a failing ASSERT leaves the test at once and
  // would skip the removal.
  std::filesystem::remove_all(root);
  ASSERT_EQ(records.size(), 2u) << said;
  EXPECT_EQ(records[0]->GetID(), 0);
  EXPECT_EQ(records[1]->GetID(), 6);
  // One line break for each of A_1 to A_5.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5) << said;
  for (const char* words :
       {"A_1.json: field \"id\" holds 1e+300", "A_2.json: field \"id\" holds 2.5",
        "A_3.json: field \"id\" holds 4294967396",
        "A_4.json: field \"MAX_PROGRESS_VALUE\" holds 356, not a whole number "
        "from 0 to 255",
        "A_5.json: field \"id\" holds \"5\""})
    EXPECT_NE(said.find(words), std::string::npos) << words << "\n" << said;
}

}  // namespace

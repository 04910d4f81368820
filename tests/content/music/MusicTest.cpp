/*
 * Checks the music from the written arrangements to the samples a world receives. The four real
 * tracks are examined as note data only, while rendering and caching are tried on a one-bar chord
 * that is quick to make. Two helpers measure the rendered samples for loudness and for jumps
 * between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/music/Arrangement.h"
#include "content/music/MusicTracks.h"
#include "harness/TestWorld.h"

namespace {

using namespace content::music;
namespace fs = std::filesystem;

// Level against a full scale of 32767, taken over both channels together. A steady value of 3277
// is a tenth of that and reads about -20. Silence gives minus infinity, and an empty buffer gives
// no number at all.
double rmsDbfs(const std::vector<std::int16_t>& pcm) {
  double sum = 0.0;
  for (std::int16_t v : pcm) sum += double(v) * v;
  return 20.0 * std::log10(std::sqrt(sum / pcm.size()) / 32767.0);
}

// The largest step between neighbouring frames, and the step from the last frame to the first.
struct Steps {
  int inside = 0, seam = 0;
};
// Samples are interleaved, so channel c of frame i sits at 2 * i + c, and at least one frame is
// needed for the seam. For the frames (0,0), (10,5), (30,5) the largest inside step is 20 and the
// seam is 30.
Steps steps(const std::vector<std::int16_t>& pcm) {
  Steps s;
  const std::size_t frames = pcm.size() / 2;
  for (std::size_t i = 1; i < frames; ++i)
    for (int c = 0; c < 2; ++c)
      s.inside = std::max(s.inside, std::abs(pcm[2 * i + c] - pcm[2 * (i - 1) + c]));
  for (int c = 0; c < 2; ++c)
    s.seam = std::max(s.seam, std::abs(pcm[c] - pcm[2 * (frames - 1) + c]));
  return s;
}

// One bar of a held chord whose release and echo run past the loop's end.
Arrangement heldChord(double pitch = 60.0) {
  Arrangement a;
  a.score = Score(120.0, 1);
  Voice pad;
  // A pure sine moves smoothly from frame to frame, which keeps the inside steps small and makes
  // the seam check a strict one.
  pad.saw = 0.0f;
  pad.sine = 1.0f;
  pad.release = 0.8f;
  pad.placing = {1.0f, 0.0f, 0.6f, 0.5f};
  // Both notes stop at 1.9 s (1.2 + 0.7 and 1.4 + 0.5), so a release of 0.8 s carries them beyond
  // a four-beat bar, which lasts 2 s at 120.
  a.parts.push_back({pad, {{1.2, 0.7, pitch, 1.0f}, {1.4, 0.5, pitch + 7, 1.0f}}});
  a.effects.echoSeconds = 0.3;
  a.rmsDbfs = -20.0;
  return a;
}

TEST(MusicTracks, FourRealArrangementsOfAMinuteOrMoreInTheirOwnTempoAndKey) {
  std::set<double> tempos;
  std::set<int> keys;
  for (int track = 1; track <= content::kTrackCount; ++track) {
    const Arrangement a = arrangement(track);
    EXPECT_GE(a.score.seconds(), 60.0) << track;
    EXPECT_LE(a.score.seconds(), 90.0) << track;
    // Seconds per bar in whole milliseconds, so rounding noise cannot make two equal tempos look
    // different in the set.
    tempos.insert(std::round(a.score.seconds() / a.score.bars() * 1000.0));
    keys.insert(a.score.chordAt(a.score.bars() - 1).root);  // each ends on its own dominant
    bool drums = false;
    double lowest = 200.0, highest = 0.0;
    std::size_t notes = 0;
    for (const Part& part : a.parts) {
      drums |= std::holds_alternative<Drum>(part.instrument);
      notes += part.notes.size();
      // Drum notes count towards the total, but their pitches must not widen the range used to
      // find the bass and the lead.
      if (std::holds_alternative<Drum>(part.instrument)) continue;
      for (const Note& n : part.notes) {
        lowest = std::min(lowest, n.pitch);
        highest = std::max(highest, n.pitch);
        EXPECT_GE(n.start, 0.0);
        EXPECT_LT(n.start, a.score.seconds()) << track;
      }
    }
    EXPECT_TRUE(drums) << track;
    EXPECT_LT(lowest, 46.0) << "a bass line, track " << track;
    EXPECT_GT(highest, 76.0) << "a lead over it, track " << track;
    EXPECT_GT(notes, 800u) << track;
    EXPECT_GE(a.parts.size(), 8u) << track;
  }
  EXPECT_EQ(tempos.size(), 4u);
  EXPECT_EQ(keys.size(), 4u);
}

TEST(MusicTracks, AFingerprintFollowsEverythingThatIsHeard) {
  const Arrangement a = heldChord();
  // Two arrangements built separately but alike must agree, so the fingerprint depends on the
  // values and not on where they are stored.
  EXPECT_EQ(fingerprint(a), fingerprint(heldChord()));
  EXPECT_NE(fingerprint(a), fingerprint(heldChord(61.0)));
  Arrangement louder = heldChord();
  louder.rmsDbfs = -19.0;
  EXPECT_NE(fingerprint(a), fingerprint(louder));
  Arrangement wetter = heldChord();
  wetter.effects.reverbGain += 0.1f;
  EXPECT_NE(fingerprint(a), fingerprint(wetter));
  std::set<std::uint64_t> tracks;
  for (int track = 1; track <= 4; ++track) tracks.insert(fingerprint(arrangement(track)));
  EXPECT_EQ(tracks.size(), 4u);
}

TEST(MusicTracks, ALoopJoinsItselfWithoutAStepAtTheSeamAndHitsItsLevel) {
  const Arrangement a = heldChord();
  const std::vector<std::int16_t> pcm = render(a);
  // The loop is exactly as long as its score, two samples a frame; the ringing tail may not
  // lengthen it.
  ASSERT_EQ(pcm.size(), 2 * a.score.frames());
  const Steps s = steps(pcm);
  // The chord rings over the loop's end, so without the wrap the start would be silent and the
  // end loud: a step of thousands.
  EXPECT_GT(std::abs(pcm[0]) + std::abs(pcm[1]), 50) << "the tail is heard at the start";
  // The limit is the loop's own largest step, so the join may be no rougher than the music around
  // it.
  EXPECT_LE(s.seam, s.inside);
  EXPECT_NEAR(rmsDbfs(pcm), -20.0, 0.2);
}

TEST(MusicTracks, TheCacheKeepsATrackAndMakesItAgainWhenItChangesOrIsDamaged) {
  const fs::path folder = fs::temp_directory_path() / "switchback-music-cache-test";
  // Clears whatever an interrupted run left behind, which would upset the file counts below.
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto files = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path());
    return found;
  };
  const auto made = content::cachedTrack(heldChord(), 2, folder.string());
  // The name comes from the track number, since the test chord carries none.
  EXPECT_EQ(made->name, "Night Drive");
  EXPECT_EQ(made->channels, 2);
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  EXPECT_EQ(made->samples, content::cachedTrack(heldChord(), 2, folder.string())->samples);

  // A file cut short is not trusted: the track is made again and the file written whole.
  fs::resize_file(file, fs::file_size(file) / 2);
  EXPECT_EQ(content::cachedTrack(heldChord(), 2, folder.string())->samples, made->samples);
  // A whole file is 24 bytes plus two for each sample, so 1000 samples take 2024 bytes.
  EXPECT_EQ(fs::file_size(file), 24 + made->samples.size() * 2);

  // A changed track replaces its old file; another track's file stays.
  content::cachedTrack(heldChord(), 3, folder.string());
  const auto changed = content::cachedTrack(heldChord(62.0), 2, folder.string());
  EXPECT_NE(changed->samples, made->samples);
  // One file for track 3 and one for the changed track 2, whose new file has a different path from
  // the old.
  EXPECT_EQ(files().size(), 2u);
  EXPECT_FALSE(fs::exists(file));
  fs::remove_all(folder);
}

TEST(MusicTracks, AWorldNobodyHearsGetsShortSilentStandInsOfTheSameNames) {
  sbtest::TestWorld t;
  const content::MusicTracks tracks = content::musicTracks(t.world);
  const char* names[] = {"Sunny Road", "Night Drive", "Coastline", "Redline"};
  for (int i = 0; i < 4; ++i) {
    // The list counts from 0 while cachedTrack counts from 1: track 2, Night Drive, is entry 1
    // here.
    EXPECT_EQ(tracks[i]->name, names[i]);
    EXPECT_LE(tracks[i]->length(), 1.0f);
    EXPECT_TRUE(std::all_of(tracks[i]->samples.begin(), tracks[i]->samples.end(),
                            [](std::int16_t v) { return v == 0; }));
  }
}

}  // namespace

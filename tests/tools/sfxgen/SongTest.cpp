#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "music/Song.h"
#include "synth/Loudness.h"

namespace sfxgen {
namespace {

TEST(SongTest, NoteNamesAndChordsSpellTheRightPitches) {
  struct Case {
    std::string name;
    int midi;
  };
  for (const Case& c : std::vector<Case>{{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"E2", 40}, {"G#4", 68}}) {
    EXPECT_EQ(noteNumber(c.name), c.midi) << c.name;
  }
  EXPECT_DOUBLE_EQ(noteFrequency(69), 440.0);
  EXPECT_NEAR(noteFrequency(57), 220.0, 1e-9);
  EXPECT_EQ(chordNotes("Am", 4), (std::vector<int>{69, 72, 76}));
  EXPECT_EQ(chordNotes("F", 3), (std::vector<int>{53, 57, 60}));
  EXPECT_EQ(chordNotes("C#m", 4), (std::vector<int>{61, 64, 68}));
  EXPECT_EQ(chordNotes("E5", 2), (std::vector<int>{40, 47, 52}));
}

TEST(SongTest, MelodyLinesAndRhythmsLandOnTheirSteps) {
  Track track{Instrument::Lead, 1.0f, 0.0f, 0.0f, {}};
  addMelody(track, 4.0, 0.5, "A4:2 - C5 E5:3", 0.8f, 12);
  ASSERT_EQ(track.notes.size(), 3u);
  EXPECT_DOUBLE_EQ(track.notes[0].beat, 4.0);
  EXPECT_EQ(track.notes[0].midi, 81);
  EXPECT_DOUBLE_EQ(track.notes[1].beat, 5.5);  // after two steps and a rest
  EXPECT_DOUBLE_EQ(track.notes[2].beat, 6.0);
  EXPECT_NEAR(track.notes[2].beats, 1.5, 0.1);

  Track drums{Instrument::Kick, 1.0f, 0.0f, 0.0f, {}};
  addRhythm(drums, 0.0, 0.25, "X.xo");
  ASSERT_EQ(drums.notes.size(), 3u);
  EXPECT_FLOAT_EQ(drums.notes[0].velocity, 1.0f);
  EXPECT_DOUBLE_EQ(drums.notes[1].beat, 0.5);
  EXPECT_LT(drums.notes[2].velocity, drums.notes[1].velocity);
}

Song oneBarSong() {
  Song song;
  song.bpm = 120.0;
  song.bars = 1;
  song.reverb = {.roomSize = 0.7, .damping = 0.4, .wet = 1.0, .dry = 0.0};
  Track& pad = song.addTrack(Instrument::Pad, 0.5f, 0.0f, 0.3f);
  // Held to the last moment, so its release rings past the end of the bar.
  pad.notes.push_back({2.0, 2.0, 57, 1.0f});
  return song;
}

TEST(SongTest, RendersExactlyOneLoopWhoseTailRingsIntoItsStart) {
  const Song song = oneBarSong();
  const Stereo loop = renderSong(song, 5);
  ASSERT_EQ(loop.size(), samplesFor(song.loopSeconds()));
  // Nothing is played in the first beat, so whatever sounds there is the folded release.
  const Mono firstBeat(loop.left.begin(), loop.left.begin() + static_cast<long>(samplesFor(0.25)));
  EXPECT_GT(peakDbfs(firstBeat), -40.0);
}

TEST(SongTest, EachRepetitionOfTheLoopContinuesThePreviousOne) {
  // Played three times in a row by hand, the last time through is what the listener hears
  // once the loop repeats: its own notes plus the tails of the passes before (the crash
  // rings for longer than one pass).
  Song song;
  song.bpm = 150.0;
  song.bars = 1;
  Track& pad = song.addTrack(Instrument::Pad, 0.5f, -0.3f, 0.0f);
  pad.notes.push_back({0.0, 1.0, 57, 1.0f});
  pad.notes.push_back({3.0, 1.0, 64, 1.0f});  // its release runs past the end
  Track& crash = song.addTrack(Instrument::Crash, 0.5f, 0.4f, 0.0f);
  crash.notes.push_back({3.5, 0.5, 60, 1.0f});
  const Stereo loop = renderSong(song, 3);

  const std::size_t length = loop.size();
  constexpr std::size_t kPasses = 3;
  Stereo played;
  played.resize(kPasses * length);
  uint64_t noteSeed = 3;
  for (const Track& track : song.tracks) {
    for (const NoteEvent& note : track.notes) {
      const Mono rendered = renderNote(track.instrument, noteFrequency(note.midi), note.beats * song.secondsPerBeat(),
                                       note.velocity, ++noteSeed);
      for (std::size_t pass = 0; pass < kPasses; ++pass) {
        mixInto(played, rendered, pass * length + samplesFor(note.beat * song.secondsPerBeat()), track.gain, track.pan);
      }
    }
  }
  const std::size_t lastPass = (kPasses - 1) * length;
  float largestDifference = 0.0f;
  for (std::size_t i = 0; i < length; ++i) {
    largestDifference = std::max(largestDifference, std::fabs(loop.left[i] - played.left[lastPass + i]));
    largestDifference = std::max(largestDifference, std::fabs(loop.right[i] - played.right[lastPass + i]));
  }
  EXPECT_LT(largestDifference, 1e-5f);
}

TEST(SongTest, SameSongAndSeedRenderTheSameSamples) {
  Song song = oneBarSong();
  Track& hat = song.addTrack(Instrument::ClosedHat, 0.5f, 0.3f, 0.0f);
  addRhythm(hat, 0.0, 0.5, "xxxxxxxx");
  const Stereo first = renderSong(song, 9);
  EXPECT_EQ(first.left, renderSong(song, 9).left);
  EXPECT_NE(first.left, renderSong(song, 10).left);
}

}  // namespace
}  // namespace sfxgen

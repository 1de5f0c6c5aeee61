/*
 * Composes the music loops and masters them. A render function sets tempo and length on a Song,
 * adds tracks, and fills them through pattern helpers that turn strings and chord names into notes
 * placed in beats. humanise then varies the velocities, so it has to run after the last note is
 * added and before renderSong turns the song into audio. The public functions look a loop up in a
 * fixed table and bring its raw mix to the target loudness.
 */
#include "music/Music.h"

#include <array>
#include <string>
#include <vector>

#include "music/Song.h"
#include "synth/Loudness.h"
#include "synth/Random.h"

namespace sfxgen {
namespace {

// All three loops share one band and one sound: driving rock drums, a saw bass, a bright
// lead, pads and arpeggios. "intro" is the calm one, "background" the steady one for
// play, "music_boss" the fast, heavy one.

using Progression = std::vector<std::string_view>;

// A held chord per bar, its notes spread across the stereo field.
void addChords(Song& song, Track& track, const Progression& progression, int octave, float velocity) {
  // One chord fills one bar, so a progression needs as many entries as the song has bars; a
  // shorter one leaves the remaining bars without a chord.
  const double bar = song.beatsPerBar;
  for (std::size_t b = 0; b < progression.size(); ++b) {
    for (int note : chordNotes(progression[b], octave)) {
      // The key is let go just before the bar ends, after 3.92 of 4 beats, and the release
      // overlaps the next chord.
      track.notes.push_back({static_cast<double>(b) * bar, bar * 0.98, note, velocity});
    }
  }
}

// A bass line from a per-bar figure of eighth notes: 'R' the root, 'O' the root an octave
// up, 'F' the fifth, 'o' a soft root, anything else a rest.
void addBass(Song& song, Track& track, const Progression& progression, int octave, std::string_view figure,
             double stepBeats = 0.5) {
  // The figure restarts in every bar. Its length times stepBeats should come to one bar, as 8 *
  // 0.5 or 16 * 0.25 beats do; a longer figure would run into the next bar.
  for (std::size_t b = 0; b < progression.size(); ++b) {
    // chordNotes puts the root first whatever the chord's quality. "Am" in octave 2 gives 45, so
    // 'O' plays 57 and 'F' plays 52.
    const int root = chordNotes(progression[b], octave)[0];
    const double barStart = static_cast<double>(b) * song.beatsPerBar;
    for (std::size_t step = 0; step < figure.size(); ++step) {
      int note = root;
      float velocity = 0.9f;
      switch (figure[step]) {
        case 'R':
          break;
        case 'O':
          note += 12;
          break;
        case 'F':
          note += 7;
          break;
        case 'o':
          velocity = 0.6f;
          break;
        default:
          // Continues the step loop, not the switch, so a rest adds no note.
          continue;
      }
      track.notes.push_back({barStart + static_cast<double>(step) * stepBeats, stepBeats * 0.8, note, velocity});
    }
  }
}

// Broken chords: the chord's notes (and the root an octave up) in the given order, one per step.
void addArpeggio(Song& song, Track& track, const Progression& progression, int octave, double stepBeats,
                 std::string_view order, float velocity) {
  // The cast truncates: 4 beats in steps of 0.25 give 16 notes, while a step that doesn't divide
  // the bar leaves a gap at its end.
  const auto stepsPerBar = static_cast<std::size_t>(song.beatsPerBar / stepBeats);
  for (std::size_t b = 0; b < progression.size(); ++b) {
    std::vector<int> notes = chordNotes(progression[b], octave);
    // Chords have three notes, so this makes index 3 valid. "Am" in octave 4 becomes 69, 72, 76,
    // 81.
    notes.push_back(notes[0] + 12);
    for (std::size_t step = 0; step < stepsPerBar; ++step) {
      // The order repeats until the bar is full, so "0123" runs four times in 16 steps. It must
      // not be empty, since its size is the divisor.
      const char which = order[step % order.size()];
      // Other characters are rests, and the check also keeps the index below within the four
      // notes.
      if (which < '0' || which > '3') {
        continue;
      }
      const double beat = static_cast<double>(b) * song.beatsPerBar + static_cast<double>(step) * stepBeats;
      track.notes.push_back({beat, stepBeats * 0.7, notes[static_cast<std::size_t>(which - '0')], velocity});
    }
  }
}

// The same drum bar on every bar, except the bars listed in fills.
struct DrumBar {
  // The strings are in addRhythm's notation. At the default quarter-beat step, 16 characters make
  // a bar of four beats.
  std::string_view kick;
  std::string_view snare;
  std::string_view hat;
};

// Bars in fillBars count from 0, so 7 is the eighth bar. A fill replaces the groove on all three
// tracks, which is why it spells out the kick and hat too.
void addDrums(Song& song, Track& kick, Track& snare, Track& hat, const DrumBar& groove, const DrumBar& fill,
              const std::vector<int>& fillBars, double stepBeats = 0.25) {
  for (int bar = 0; bar < song.bars; ++bar) {
    bool isFill = false;
    for (int fillBar : fillBars) {
      isFill = isFill || fillBar == bar;
    }
    const DrumBar& pattern = isFill ? fill : groove;
    const double start = static_cast<double>(bar * song.beatsPerBar);
    addRhythm(kick, start, stepBeats, pattern.kick);
    addRhythm(snare, start, stepBeats, pattern.snare);
    addRhythm(hat, start, stepBeats, pattern.hat);
  }
}

// Used for the crash, whose voice ignores pitch and held time, so the 60 and the one beat have no
// effect on its sound.
void addHitsAtBars(Song& song, Track& track, const std::vector<int>& bars, float velocity) {
  for (int bar : bars) {
    track.notes.push_back({static_cast<double>(bar * song.beatsPerBar), 1.0, 60, velocity});
  }
}

// Writes one melody line per bar.
void addBars(Track& track, double stepBeats, int beatsPerBar, const std::vector<std::string_view>& bars,
             float velocity = 0.9f, int transpose = 0, int firstBar = 0) {
  // A line's start comes from its index, not from where the previous line ended, so a line that is
  // too short or too long doesn't shift the ones after it.
  for (std::size_t b = 0; b < bars.size(); ++b) {
    addMelody(track, static_cast<double>((firstBar + static_cast<int>(b)) * beatsPerBar), stepBeats, bars[b],
              velocity, transpose);
  }
}

// A little looseness in the velocities, as a drummer would play it.
void humanise(Song& song, uint64_t seed) {
  // The draws follow track and note order. The same seed repeats the same performance, but
  // inserting a note changes the velocities of those after it.
  Random random(seed);
  for (Track& track : song.tracks) {
    for (NoteEvent& note : track.notes) {
      // The factor lies between 0.9 and 1.0, so notes get softer but never louder than written.
      note.velocity *= random.range(0.9f, 1.0f);
    }
  }
}

// 16 bars of four beats at 0.5 s each make a 32 s loop. The chords, the melody lines and the bar
// numbers below all assume that length.
Stereo renderBackground() {
  Song song;
  song.bpm = 120.0;
  song.bars = 16;
  song.reverb = {.roomSize = 0.7, .damping = 0.45, .wet = 1.0, .dry = 0.0};
  const Progression chords = {"Am", "F", "C", "G", "Am", "F", "G", "E", "F", "G", "Am", "Am", "F", "G", "E", "E"};

  Track& kick = song.addTrack(Instrument::Kick, 0.95f, 0.0f, 0.0f);
  Track& snare = song.addTrack(Instrument::Snare, 0.55f, 0.05f, 0.25f);
  Track& hat = song.addTrack(Instrument::ClosedHat, 0.22f, 0.3f, 0.05f);
  // The fills close the two eight-bar halves, and the crash marks the bar after each: bar 8, and
  // bar 0 when the loop comes round.
  addDrums(song, kick, snare, hat, {"X.....x.X.x.....", "....X.......X...", "x.o.x.o.x.o.x.oo"},
           {"X.....x.X.......", "....X.......XoXX", "x.o.x.o.x.o....."}, {7, 15});
  Track& crash = song.addTrack(Instrument::Crash, 0.3f, -0.3f, 0.2f);
  addHitsAtBars(song, crash, {0, 8}, 0.9f);
  Track& openHat = song.addTrack(Instrument::OpenHat, 0.15f, 0.35f, 0.1f);
  // The open hat joins in the second half only. Its hits fall on the second and fourth beats,
  // together with the snare.
  for (int bar = 8; bar < 16; ++bar) {
    addRhythm(openHat, bar * 4.0, 0.5, "..x...x.");
  }

  Track& bass = song.addTrack(Instrument::Bass, 0.5f, 0.0f, 0.0f);
  // The octave jumps are steps 2 and 6, which puts them on the snare's beats.
  addBass(song, bass, chords, 2, "RRORRROR");
  Track& pad = song.addTrack(Instrument::Pad, 0.22f, -0.2f, 0.5f);
  addChords(song, pad, chords, 4, 0.8f);
  Track& arp = song.addTrack(Instrument::Pluck, 0.16f, -0.4f, 0.35f);
  addArpeggio(song, arp, chords, 4, 0.25, "0123", 0.7f);

  Track& lead = song.addTrack(Instrument::Lead, 0.3f, 0.1f, 0.4f);
  // A string is one bar and must add up to eight half-beat steps: "A4:2 C5 E5:2 D5 C5 B4" is 2 + 1
  // + 2 + 1 + 1 + 1.
  addBars(lead, 0.5, song.beatsPerBar,
          {"A4:2 C5 E5:2 D5 C5 B4", "C5:3 A4 F4:2 A4 C5", "E5:2 G5 E5 D5:2 C5 D5", "D5:4 B4:2 G4:2",
           "A4:2 C5 E5:2 A5 G5 E5", "F5:3 E5 C5:2 A4:2", "B4:2 D5 G5:2 F5 D5 B4", "E5:3 D5 B4:2 G#4:2",
           "A5:3 G5 F5:2 E5 F5", "G5:3 F5 D5:2 B4:2", "C5:2 E5:2 A5:4", "- A5 G5 E5 C5:2 E5:2",
           "F5:2 A5:2 C6:3 A5", "B5:2 G5:2 D5:2 G5:2", "G#5:4 E5:2 B4:2", "E5:2 D5 C5 B4:2 G#4:2"});
  // The seed comes from a fixed name, so repeated renders get the same variations.
  humanise(song, seedFromName("background"));
  return renderSong(song, seedFromName("background"));
}

// At 0.6 s per beat the 64 beats last 38.4 s, the longest of the loops.
Stereo renderIntro() {
  Song song;
  song.bpm = 100.0;
  song.bars = 16;
  song.reverb = {.roomSize = 0.82, .damping = 0.4, .wet = 1.0, .dry = 0.0};
  const Progression chords = {"Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "A", "Bb", "C", "Dm", "Dm", "Bb", "C", "A", "A"};

  // Half-time drums: the snare only on the third beat.
  Track& kick = song.addTrack(Instrument::Kick, 0.8f, 0.0f, 0.0f);
  Track& snare = song.addTrack(Instrument::Snare, 0.5f, 0.05f, 0.4f);
  Track& hat = song.addTrack(Instrument::ClosedHat, 0.18f, 0.3f, 0.1f);
  addDrums(song, kick, snare, hat, {"X.........x.....", "........X.......", "x.o.x.o.x.o.x.o."},
           {"X.........x.....", "........X...x.xx", "x.o.x.o.x.o....."}, {7, 15});
  Track& crash = song.addTrack(Instrument::Crash, 0.25f, -0.3f, 0.3f);
  addHitsAtBars(song, crash, {0, 8}, 0.8f);
  Track& toms = song.addTrack(Instrument::Tom, 0.4f, -0.15f, 0.3f);
  // The four tom hits fill the last beat of the bar, 31 to 32, where the hat has stopped, and lead
  // into the crash on bar 8. The second fill leads across the loop's end to bar 0.
  addMelody(toms, 7 * 4.0 + 3.0, 0.25, "D3 D3 A2 F2");
  addMelody(toms, 15 * 4.0 + 3.0, 0.25, "D3 D3 A2 F2");

  Track& bass = song.addTrack(Instrument::Bass, 0.45f, 0.0f, 0.0f);
  addBass(song, bass, chords, 2, "R..R.FO.");
  Track& pad = song.addTrack(Instrument::Pad, 0.3f, 0.0f, 0.6f);
  addChords(song, pad, chords, 3, 0.8f);
  Track& arp = song.addTrack(Instrument::Pluck, 0.2f, -0.45f, 0.45f);
  addArpeggio(song, arp, chords, 4, 0.5, "0123", 0.7f);

  // Bell and lead share this melody, so a change here reaches both.
  const std::vector<std::string_view> melody = {
      "D5:4 F5:2 A5:2", "Bb5:3 A5 F5:4", "A5:2 G5:2 F5:2 C5:2", "E5:6 -:2",
      "D5:2 F5:2 A5:2 D6:2", "C6:3 Bb5 A5:2 F5:2", "G5:3 A5 Bb5:2 G5:2", "A5:6 C#5:2",
      "D5:3 F5 Bb5:4", "C6:3 Bb5 A5:2 G5:2", "A5:4 F5:2 D5:2", "E5:2 F5:2 G5:2 A5:2",
      "Bb5:3 A5 G5:2 F5:2", "G5:3 F5 E5:2 C5:2", "C#5:4 E5:2 A5:2", "G5:2 F5:2 E5:2 C#5:2"};
  Track& bell = song.addTrack(Instrument::Bell, 0.28f, 0.25f, 0.5f);
  // Transposed by 12, the bell doubles the lead an octave higher.
  addBars(bell, 0.5, song.beatsPerBar, melody, 0.9f, 12);
  Track& lead = song.addTrack(Instrument::Lead, 0.24f, 0.05f, 0.45f);
  addBars(lead, 0.5, song.beatsPerBar, melody, 0.85f);
  humanise(song, seedFromName("intro"));
  return renderSong(song, seedFromName("intro"));
}

// 20 bars at 0.4 s per beat last 32 s: eight bars of theme, eight of its repeat, and a four-bar
// bridge from bar 16.
Stereo renderBoss() {
  Song song;
  song.bpm = 150.0;
  song.bars = 20;
  song.reverb = {.roomSize = 0.6, .damping = 0.5, .wet = 1.0, .dry = 0.0};
  const Progression chords = {"Em", "Em", "C", "D", "Em", "Em", "C", "B", "Em", "Em",
                              "C",  "D",  "Em", "Em", "C", "B", "Am", "C", "B", "B"};

  Track& kick = song.addTrack(Instrument::Kick, 1.0f, 0.0f, 0.0f);
  Track& snare = song.addTrack(Instrument::Snare, 0.6f, 0.05f, 0.25f);
  Track& hat = song.addTrack(Instrument::ClosedHat, 0.2f, 0.3f, 0.05f);
  addDrums(song, kick, snare, hat, {"X...X...X..xX...", "....X.......X...", "xoxoxoxoxoxoxoxo"},
           {"X...X...X.X.X.X.", "....X...XoXoXXXX", "xoxoxoxo........"}, {7, 15, 19});
  Track& crash = song.addTrack(Instrument::Crash, 0.32f, -0.3f, 0.2f);
  addHitsAtBars(song, crash, {0, 8, 16}, 1.0f);
  Track& toms = song.addTrack(Instrument::Tom, 0.45f, -0.2f, 0.25f);
  // Eight quarter-beat steps from beat 78 end exactly at beat 80, the end of the loop. The hat is
  // silent for those two beats.
  addMelody(toms, 19 * 4.0 + 2.0, 0.25, "E3 E3 B2 B2 G2 G2 E2 E2");

  // A galloping sixteenth-note bass, the heartbeat of the fight.
  Track& bass = song.addTrack(Instrument::Bass, 0.5f, 0.0f, 0.0f);
  addBass(song, bass, chords, 2, "RoRRoRRoRoRROROR", 0.25);
  Track& pad = song.addTrack(Instrument::Pad, 0.2f, 0.2f, 0.4f);
  addChords(song, pad, chords, 3, 0.8f);
  // Brass stabs on the off-beats of the bridge, and on the first beat of every bar.
  Track& brass = song.addTrack(Instrument::Brass, 0.2f, -0.25f, 0.35f);
  for (int bar = 0; bar < song.bars; ++bar) {
    // Indexed by bar, so there must be at least as many chords as song.bars.
    const std::vector<int> notes = chordNotes(chords[static_cast<std::size_t>(bar)], 4);
    const std::vector<double> beats = bar >= 16 ? std::vector<double>{0.0, 1.5, 3.0} : std::vector<double>{0.0};
    for (double beat : beats) {
      for (int note : notes) {
        brass.notes.push_back({bar * 4.0 + beat, 0.4, note, 0.85f});
      }
    }
  }

  const std::vector<std::string_view> theme = {"E5:2 - E5 G5:2 F#5 E5", "B5:3 A5 G5:2 F#5:2",  "G5:2 E5 C5:2 E5 G5:2",
                                               "F#5:3 E5 D5:2 F#5:2",   "E5:2 - E5 B5:2 A5 G5", "A5:2 G5 F#5 E5:2 D5:2",
                                               "E5:2 G5:2 C6:2 B5 A5",  "B5:4 D#5:2 F#5:2"};
  Track& lead = song.addTrack(Instrument::Lead, 0.28f, 0.1f, 0.35f);
  addBars(lead, 0.5, song.beatsPerBar, theme);
  std::vector<std::string_view> answer = theme;
  // The repeat differs from the theme in its last bar alone, the one that leads into the bridge.
  answer.back() = "B5:2 A5 G5 F#5:2 D#5:2";
  // The last argument is the first bar, so this copy covers bars 8 to 15.
  addBars(lead, 0.5, song.beatsPerBar, answer, 0.9f, 0, 8);
  // The second time round the theme is doubled an octave down.
  addBars(lead, 0.5, song.beatsPerBar, answer, 0.6f, -12, 8);
  // The bridge melody, one line for each of bars 16 to 19.
  addBars(lead, 0.5, song.beatsPerBar, {"A5:4 C6:4", "B5:2 G5:2 E5:4", "F#5:4 D#5:4", "B4:2 D#5:2 F#5:2 A5:2"},
          0.95f, 0, 16);
  humanise(song, seedFromName("music_boss"));
  return renderSong(song, seedFromName("music_boss"));
}

// Names are the keys findMusicTrack matches. The render functions seed from their own copies of
// them, so renaming an entry here leaves its sound unchanged.
constexpr std::array<MusicTrack, 3> kTracks = {{
    {"background", renderBackground},
    {"intro", renderIntro},
    {"music_boss", renderBoss},
}};

}  // namespace

// The table has static storage, so this view and the pointers from findMusicTrack stay valid for
// the whole run.
std::span<const MusicTrack> musicTracks() { return kTracks; }

// The match is exact, including case.
const MusicTrack* findMusicTrack(std::string_view name) {
  for (const MusicTrack& track : kTracks) {
    if (track.name == name) {
      return &track;
    }
  }
  return nullptr;
}

Stereo renderMusic(const MusicTrack& track) {
  Stereo mix = track.render();
  // Mastering follows the complete mix because the loudness is that of the whole loop; track gains
  // therefore set the balance between instruments, not the final level.
  masterToLoudness(mix, kMusicLoudnessLufs, kMusicCeilingDbfs);
  return mix;
}

}  // namespace sfxgen

#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "music/Instruments.h"
#include "synth/Reverb.h"
#include "synth/Signal.h"

namespace sfxgen {

// A note on the song's beat grid.
struct NoteEvent {
  double beat;
  double beats;  // how long the key is held
  int midi;      // 69 = A4 = 440 Hz
  float velocity;
};

// All notes of one instrument, with its place in the mix.
struct Track {
  Instrument instrument;
  float gain = 1.0f;
  float pan = 0.0f;         // -1 left .. 1 right
  float reverbSend = 0.0f;  // how much goes to the shared reverb
  std::vector<NoteEvent> notes;
};

// A loop of whole bars. Rendering is circular: whatever rings past the last bar (note
// releases, cymbals, the reverb's tail) is heard again under the first, so the loop
// repeats without a seam.
struct Song {
  double bpm = 120.0;
  int bars = 16;
  int beatsPerBar = 4;
  Reverb::Settings reverb;
  // A deque, so the reference addTrack returns stays valid while more tracks are added.
  std::deque<Track> tracks;

  double secondsPerBeat() const { return 60.0 / bpm; }
  double totalBeats() const { return static_cast<double>(bars * beatsPerBar); }
  double loopSeconds() const { return totalBeats() * secondsPerBeat(); }

  Track& addTrack(Instrument instrument, float gain, float pan, float reverbSend);
};

Stereo renderSong(const Song& song, uint64_t seed);

// "A4", "C#5", "Bb3" → MIDI note number; asserts on anything else.
int noteNumber(std::string_view name);
double noteFrequency(int midi);

// The notes of a chord name such as "Am", "F", "E", "C#m" or "E5" (a power chord), its
// root in the given octave.
std::vector<int> chordNotes(std::string_view name, int octave);

// Writes a line of notes from startBeat on, stepBeats per step: space-separated tokens,
// each a note name or "-" (a rest), optionally followed by ":n" for n steps.
// "A4:2 C5 E5:2 - B4" holds A4 for two steps, C5 for one, and so on.
void addMelody(Track& track, double startBeat, double stepBeats, std::string_view line, float velocity = 0.9f,
               int transpose = 0);

// Writes a rhythm from startBeat on, one character per step: 'X' accent, 'x' hit, 'o' a
// ghost note, anything else a rest. Each hit plays midi for gate × stepBeats.
void addRhythm(Track& track, double startBeat, double stepBeats, std::string_view pattern, int midi = 60,
               double gate = 0.9);

}  // namespace sfxgen

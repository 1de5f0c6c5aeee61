/*
 * Turns the text notation into notes on a beat grid and renders a song into a stereo loop.
 * addMelody and addRhythm append NoteEvents, for which noteNumber and chordNotes supply the
 * pitches. renderSong converts beats to samples, mixes the notes into buffers longer than the
 * loop, folds the overhang back to the start and adds the reverb last. Malformed notation is a
 * caller's mistake, caught by asserts.
 */
#include "music/Song.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <string>

namespace sfxgen {
namespace {

// The longest ring-out of any instrument (the crash), plus a margin; everything past the
// loop's end is folded back onto its start.
constexpr double kTailSeconds = 3.0;

// The text is a view into the parsed line, so a token must not outlive that line.
struct Token {
  std::string_view text;
  int steps;
};

// "A4:2 C5" gives {"A4", 2} and {"C5", 1}. Repeated spaces count as one separator.
std::vector<Token> splitTokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t position = 0;
  while (position < line.size()) {
    while (position < line.size() && line[position] == ' ') {
      ++position;
    }
    const std::size_t start = position;
    while (position < line.size() && line[position] != ' ') {
      ++position;
    }
    // Trailing spaces end here; without the break they would yield an empty token.
    if (start == position) {
      break;
    }
    std::string_view word = line.substr(start, position - start);
    int steps = 1;
    if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
      // Starts from 0 because the digits are accumulated: ":12" goes 0, 1, 12.
      steps = 0;
      for (char c : word.substr(colon + 1)) {
        assert(std::isdigit(static_cast<unsigned char>(c)));
        steps = steps * 10 + (c - '0');
      }
      word = word.substr(0, colon);
    }
    tokens.push_back({word, steps});
  }
  return tokens;
}

}  // namespace

Track& Song::addTrack(Instrument instrument, float gain, float pan, float reverbSend) {
  tracks.push_back(Track{instrument, gain, pan, reverbSend, {}});
  return tracks.back();
}

int noteNumber(std::string_view name) {
  assert(name.size() >= 2);
  // Counted from C, not A, because octave numbers change at C.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  assert(letter >= 'A' && letter <= 'G');
  int semitone = kSemitones[letter - 'A'];
  std::size_t position = 1;
  if (name[position] == '#') {
    ++semitone;
    ++position;
  } else if (name[position] == 'b') {
    --semitone;
    ++position;
  }
  assert(position < name.size() && std::isdigit(static_cast<unsigned char>(name[position])));
  const int octave = name[position] - '0';
  // Octave 4 starts at 60, so "A4" is 60 + 9 = 69 and "Bb3" is 48 + 11 - 1 = 58.
  return 12 * (octave + 1) + semitone;
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 57 gives 220 Hz.
double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// Returns three notes with the root first, which addBass and addArpeggio in the music code rely
// on. "C#m" in octave 4 is 61, 64, 68.
std::vector<int> chordNotes(std::string_view name, int octave) {
  assert(!name.empty());
  std::size_t position = 1;
  std::string root(1, name[0]);
  // The accidental is taken before the quality, so "Bb" is a B flat major chord.
  if (position < name.size() && (name[position] == '#' || name[position] == 'b')) {
    root += name[position++];
  }
  const int rootNote = noteNumber(root + std::to_string(octave));
  const std::string_view quality = name.substr(position);
  if (quality == "m") {
    return {rootNote, rootNote + 3, rootNote + 7};
  }
  if (quality == "5") {
    return {rootNote, rootNote + 7, rootNote + 12};
  }
  assert(quality.empty());
  return {rootNote, rootNote + 4, rootNote + 7};
}

void addMelody(Track& track, double startBeat, double stepBeats, std::string_view line, float velocity,
               int transpose) {
  double beat = startBeat;
  for (const Token& token : splitTokens(line)) {
    const double length = token.steps * stepBeats;
    if (token.text != "-") {
      track.notes.push_back({beat, length * 0.95, noteNumber(token.text) + transpose, velocity});
    }
    // Rests advance the beat too, which keeps later notes in place.
    beat += length;
  }
}

void addRhythm(Track& track, double startBeat, double stepBeats, std::string_view pattern, int midi, double gate) {
  for (std::size_t step = 0; step < pattern.size(); ++step) {
    float velocity = 0.0f;
    switch (pattern[step]) {
      case 'X':
        velocity = 1.0f;
        break;
      case 'x':
        velocity = 0.8f;
        break;
      case 'o':
        velocity = 0.45f;
        break;
      default:
        // Skips to the next step, so a rest adds no note but still takes up its time.
        continue;
    }
    track.notes.push_back({startBeat + static_cast<double>(step) * stepBeats, stepBeats * gate, midi, velocity});
  }
}

Stereo renderSong(const Song& song, uint64_t seed) {
  const std::size_t loopLength = samplesFor(song.loopSeconds());
  // Without the extra tail, notes struck near the end would have no room to ring before folding.
  const std::size_t bufferLength = loopLength + samplesFor(kTailSeconds);
  Stereo dry;
  Stereo send;
  dry.resize(bufferLength);
  send.resize(bufferLength);
  uint64_t noteSeed = seed;
  for (const Track& track : song.tracks) {
    for (const NoteEvent& note : track.notes) {
      // Each note gets its own seed, so repeated drum hits don't sound identical.
      const Mono rendered = renderNote(track.instrument, noteFrequency(note.midi), note.beats * song.secondsPerBeat(),
                                       note.velocity, ++noteSeed);
      const std::size_t offset = samplesFor(note.beat * song.secondsPerBeat());
      mixInto(dry, rendered, offset, track.gain, track.pan);
      if (track.reverbSend > 0.0f) {
        // The send is scaled by the track's gain as well, so turning a track down also lowers its
        // reverb.
        mixInto(send, rendered, offset, track.gain * track.reverbSend, track.pan);
      }
    }
  }
  // Folding comes before the reverb, so that it hears the wrapped-around tails as part of the
  // loop.
  for (Mono* channel : {&dry.left, &dry.right, &send.left, &send.right}) {
    foldIntoLoop(*channel, loopLength);
  }

  Reverb::Settings wetOnly = song.reverb;
  // The dry signal is already in its own buffer; letting the reverb pass it too would add it
  // twice.
  wetOnly.dry = 0.0;
  Reverb reverb(wetOnly);
  reverb.applyToLoop(send);
  for (std::size_t i = 0; i < loopLength; ++i) {
    dry.left[i] += send.left[i];
    dry.right[i] += send.right[i];
  }
  return dry;
}

}  // namespace sfxgen

#pragma once

#include "synth/Signal.h"

namespace sfxgen {

// Highest absolute sample value, in dB relative to full scale (−inf for silence).
double peakDbfs(const Mono& signal);
double peakDbfs(const Stereo& signal);

// Integrated loudness in LUFS: K-weighting, 400 ms blocks overlapping by 75 %, the
// absolute gate at −70 LUFS and the relative gate 10 LU below the ungated level.
// Returns −inf for silence or a signal shorter than one block.
double integratedLoudness(const Stereo& signal);
double integratedLoudness(const Mono& signal);

// Scales the signal so that its peak sits at targetDbfs (silence stays silent).
void normalisePeak(Mono& signal, double targetDbfs);

// Brings a music mix to targetLufs while no sample passes ceilingDbfs: gain, then a
// memoryless soft knee above the ceiling's neighbourhood, re-measured a few times. A
// memoryless curve keeps a loop seamless (a limiter with release would not).
void masterToLoudness(Stereo& mix, double targetLufs, double ceilingDbfs);

double dbToGain(double db);
double gainToDb(double gain);

}  // namespace sfxgen

#include "make_sounds/music.h"

#include <array>
#include <cstdint>
#include <span>

#include "make_sounds/instruments.h"

namespace make_sounds {
namespace {

// 110.25 bpm makes a sixteenth exactly 3000 samples, so no timing ever rounds.
constexpr std::size_t kSamplesPerSixteenth = 3000;
constexpr double kSixteenth = static_cast<double>(kSamplesPerSixteenth) / kSampleRate;
constexpr int kSixteenthsPerBar = 16;
constexpr int kBarsPerPhrase = 4;
constexpr int kPhrases = 4;
constexpr int kBars = kBarsPerPhrase * kPhrases;

struct Chord {
  int bass_root;
  std::array<int, 4> tones;  // root, third, fifth, octave in the arpeggio's register
};

// I - vi - IV - V in C major.
constexpr std::array<Chord, kBarsPerPhrase> kProgression{{
    {48, {72, 76, 79, 84}},  // C
    {45, {69, 72, 76, 81}},  // Am
    {41, {65, 69, 72, 77}},  // F
    {43, {67, 71, 74, 79}},  // G
}};

// A note inside one bar; times are in sixteenths. For the bass `pitch` counts semitones
// above the chord's root, for the arpeggio it picks one of the chord's tones, for the
// lead it is the MIDI note itself.
struct BarNote {
  int start;
  int pitch;
  int length;
};

constexpr BarNote kBassWalk[] = {{0, 0, 6}, {6, 0, 2}, {8, 7, 4}, {12, 12, 2}, {14, 7, 2}};
constexpr BarNote kBassDrive[] = {{0, 0, 2}, {2, 0, 2},  {4, 12, 2},  {6, 0, 2},
                                  {8, 7, 2}, {10, 0, 2}, {12, 12, 2}, {14, 7, 2}};

constexpr BarNote kArpEighths[] = {{0, 0, 2}, {2, 1, 2},  {4, 2, 2},  {6, 3, 2},
                                   {8, 0, 2}, {10, 1, 2}, {12, 2, 2}, {14, 3, 2}};
constexpr BarNote kArpUp[] = {{0, 0, 1},  {1, 1, 1},  {2, 2, 1},  {3, 3, 1}, {4, 0, 1},  {5, 1, 1},
                              {6, 2, 1},  {7, 3, 1},  {8, 0, 1},  {9, 1, 1}, {10, 2, 1}, {11, 3, 1},
                              {12, 0, 1}, {13, 1, 1}, {14, 2, 1}, {15, 3, 1}};
constexpr BarNote kArpUpDown[] = {
    {0, 0, 1}, {1, 1, 1}, {2, 2, 1},  {3, 3, 1},  {4, 2, 1},  {5, 1, 1},  {6, 0, 1},  {7, 1, 1},
    {8, 2, 1}, {9, 3, 1}, {10, 2, 1}, {11, 1, 1}, {12, 0, 1}, {13, 1, 1}, {14, 2, 1}, {15, 3, 1}};
constexpr BarNote kArpBroken[] = {
    {0, 0, 1}, {1, 2, 1}, {2, 1, 1},  {3, 3, 1},  {4, 0, 1},  {5, 2, 1},  {6, 1, 1},  {7, 3, 1},
    {8, 0, 1}, {9, 2, 1}, {10, 1, 1}, {11, 3, 1}, {12, 0, 1}, {13, 2, 1}, {14, 1, 1}, {15, 3, 1}};

using BarMelody = std::span<const BarNote>;

constexpr BarNote kTuneC[] = {{0, 76, 4}, {4, 79, 2}, {6, 84, 2}, {8, 83, 4}, {12, 79, 4}};
constexpr BarNote kTuneAm[] = {{0, 81, 6}, {6, 79, 2}, {8, 76, 4}, {12, 72, 4}};
constexpr BarNote kTuneF[] = {{0, 77, 2}, {2, 81, 2},  {4, 84, 4},
                              {8, 86, 2}, {10, 84, 2}, {12, 81, 4}};
constexpr BarNote kTuneG[] = {{0, 83, 4}, {4, 81, 2}, {6, 74, 2}, {8, 79, 8}};
// The last bar of the loop climbs instead of settling, leading back to the top.
constexpr BarNote kTuneGClimb[] = {{0, 79, 4}, {4, 81, 4}, {8, 83, 4}, {12, 86, 4}};

constexpr BarNote kAnswerC[] = {{0, 84, 4}, {4, 83, 2}, {6, 84, 2}, {8, 88, 4}, {12, 84, 4}};
constexpr BarNote kAnswerAm[] = {{0, 81, 4}, {4, 84, 2}, {6, 81, 2}, {8, 76, 8}};
constexpr BarNote kAnswerF[] = {{0, 77, 2}, {2, 81, 2}, {4, 84, 2},
                                {6, 89, 2}, {8, 88, 4}, {12, 86, 4}};
constexpr BarNote kAnswerG[] = {{0, 86, 4}, {4, 83, 4}, {8, 79, 4}, {12, 81, 2}, {14, 83, 2}};

struct Phrase {
  std::span<const BarNote> bass;
  std::span<const BarNote> arpeggio;
  std::array<BarMelody, kBarsPerPhrase> lead;  // empty bars stay silent
  bool hats;
};

// The progression four times, building up: bass and arpeggio alone, then the tune,
// then an answering tune over a busier bass, then the tune again climbing into the top.
const std::array<Phrase, kPhrases>& Arrangement() {
  static const std::array<Phrase, kPhrases> arrangement{{
      {kBassWalk, kArpEighths, {}, false},
      {kBassWalk, kArpUp, {kTuneC, kTuneAm, kTuneF, kTuneG}, true},
      {kBassDrive, kArpUpDown, {kAnswerC, kAnswerAm, kAnswerF, kAnswerG}, true},
      {kBassDrive, kArpBroken, {kTuneC, kTuneAm, kTuneF, kTuneGClimb}, true},
  }};
  return arrangement;
}

constexpr double kBassLevel = 0.55;
constexpr double kArpeggioLevel = 0.16;
constexpr double kLeadLevel = 0.30;
constexpr double kHatLevel = 0.05;

// Gates leave room for each voice's release inside its slot, so even the last notes of
// the loop are silent before the end.
double BassGate(int sixteenths) { return 0.8 * sixteenths * kSixteenth; }
double PluckGate(int sixteenths) { return 0.75 * sixteenths * kSixteenth; }
double LeadGate(int sixteenths) { return sixteenths * kSixteenth - 0.07; }

std::size_t SampleAt(int bar, int sixteenth) {
  return static_cast<std::size_t>(bar * kSixteenthsPerBar + sixteenth) * kSamplesPerSixteenth;
}

struct Buses {
  Signal bass;
  Signal arpeggio;
  Signal lead;
  Signal hats;
};

void PlayBar(Buses& buses, const Phrase& phrase, int bar) {
  const Chord& chord = kProgression[bar % kBarsPerPhrase];
  for (const BarNote& note : phrase.bass) {
    MixInto(buses.bass, BassNote(chord.bass_root + note.pitch, BassGate(note.length)),
            SampleAt(bar, note.start), true);
  }
  for (const BarNote& note : phrase.arpeggio) {
    MixInto(buses.arpeggio, PluckNote(chord.tones[note.pitch], PluckGate(note.length)),
            SampleAt(bar, note.start), true);
  }
  for (const BarNote& note : phrase.lead[bar % kBarsPerPhrase]) {
    MixInto(buses.lead, LeadNote(note.pitch, LeadGate(note.length)), SampleAt(bar, note.start),
            true);
  }
  if (!phrase.hats) return;
  for (int offbeat = 2; offbeat < kSixteenthsPerBar; offbeat += 4) {
    const auto seed = static_cast<std::uint32_t>(0x4a7u + bar * kSixteenthsPerBar + offbeat);
    MixInto(buses.hats, HatTick(seed), SampleAt(bar, offbeat), true);
  }
}

}  // namespace

Signal MakeMusicLoop() {
  const std::size_t length = SampleAt(kBars, 0);
  Buses buses{Signal(length), Signal(length), Signal(length), Signal(length)};
  for (int bar = 0; bar < kBars; ++bar) {
    PlayBar(buses, Arrangement()[bar / kBarsPerPhrase], bar);
  }
  LowPassLooped(buses.bass, 1200.0);
  LowPassLooped(buses.arpeggio, 2200.0);
  LowPassLooped(buses.lead, 3000.0);

  Signal mix(length);
  for (std::size_t i = 0; i < length; ++i) {
    mix[i] = kBassLevel * buses.bass[i] + kArpeggioLevel * buses.arpeggio[i] +
             kLeadLevel * buses.lead[i] + kHatLevel * buses.hats[i];
  }
  NormalisePeak(mix, kMusicPeakDb);
  return mix;
}

}  // namespace make_sounds

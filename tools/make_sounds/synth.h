// Building blocks of the sound generator: oscillators, noise, envelopes, a filter and
// the level helpers every clip ends with. Everything is deterministic so that the
// generated files are byte-identical from one run to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace make_sounds {

inline constexpr int kSampleRate = 22050;

// Mono samples, nominally within [-1, 1].
using Signal = std::vector<double>;

// Number of samples in `seconds` of sound, rounded to the nearest sample.
std::size_t SampleCount(double seconds);
// Time in seconds of sample `index`.
double SampleTime(std::size_t index);

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
double NoteHz(double midi_note);

double DbToGain(double db);
double GainToDb(double gain);

enum class Waveform { kSine, kTriangle, kSquare };

// A phase-accumulating oscillator whose frequency may change every sample (sweeps,
// vibrato). The square is band-limited (PolyBLEP) so high sweeps do not alias into
// a harsh buzz at this low sample rate.
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, double duty = 0.5);
  double Next(double frequency_hz);

 private:
  Waveform waveform_;
  double duty_;
  double phase_ = 0.0;  // in cycles, [0, 1)
};

// White noise in [-1, 1) from a fixed seed (xorshift32).
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  double Next();

 private:
  std::uint32_t state_;
};

// One-pole low-pass: gentle 6 dB/octave roll-off that takes the edge off squares.
class LowPass {
 public:
  explicit LowPass(double cutoff_hz);
  double Process(double input);

 private:
  double coefficient_;
  double state_ = 0.0;
};

// Linear rise over `attack` seconds, then exponential decay with time constant `tau`.
double AttackDecay(double t, double attack, double tau);

// A note's gain: linear attack, exponential fall towards `sustain` (time constant
// `decay`), and a linear release that reaches zero exactly `release` seconds after the
// gate closes at `gate`. Zero before 0 and after gate + release.
struct NoteShape {
  double attack;
  double decay;
  double sustain;
  double release;
};
double NoteGain(const NoteShape& shape, double gate, double t);
// Length in seconds of a note whose gate is `gate`, release included.
double NoteLength(const NoteShape& shape, double gate);

// Adds `source` into `target` starting at sample `offset`; samples past the end of
// `target` wrap around to its start when `wrap` is set (a seamless loop), and are
// dropped otherwise.
void MixInto(Signal& target, const Signal& source, std::size_t offset, bool wrap);

// Runs a low-pass over the whole signal as if it repeated forever, so the filter's
// memory at the loop point matches the end of the signal.
void LowPassLooped(Signal& signal, double cutoff_hz);

// Linear fades at both ends so a clip starts and stops on silence.
void FadeEdges(Signal& signal, double fade_in, double fade_out);

// A signal of `seconds` whose every sample is `voice(t)`, t in seconds, in order.
template <typename Voice>
Signal Render(double seconds, Voice voice) {
  Signal signal(SampleCount(seconds));
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] = voice(SampleTime(i));
  return signal;
}

double Peak(const Signal& signal);
// Scales the signal so its largest magnitude is `peak_dbfs` (e.g. -3.0).
void NormalisePeak(Signal& signal, double peak_dbfs);

}  // namespace make_sounds

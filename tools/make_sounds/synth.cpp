/*
 * Oscillator, Noise and LowPass keep state between calls, so each is stepped once per sample in
 * time order. The envelope functions hold no state and work from the time in seconds. The other
 * helpers convert units or work on whole signals: mixing, looped filtering, fading and scaling to
 * a peak.
 */
#include "make_sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace make_sounds {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Correction that rounds off a square's jump at phase 0 (PolyBLEP residual).
double PolyBlep(double phase, double step) {
  // Only the samples within one step of the jump are corrected. At phase 0 this gives -1, which
  // pulls the square's +1 down to 0; just before the wrap it nears +1, which lifts -1 to 0.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double SampleTime(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

double NoteHz(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double GainToDb(double gain) { return 20.0 * std::log10(gain); }

Oscillator::Oscillator(Waveform waveform, double duty) : waveform_(waveform), duty_(duty) {}

double Oscillator::Next(double frequency_hz) {
  // Capped at half a cycle per sample, the highest frequency the sample rate can carry.
  const double step = std::clamp(frequency_hz / kSampleRate, 0.0, 0.5);
  double value = 0.0;
  switch (waveform_) {
    case Waveform::kSine:
      value = std::sin(kTwoPi * phase_);
      break;
    case Waveform::kTriangle:
      // Starts at 0 and rises, like the sine, so a note begins without a jump.
      value = 1.0 - 4.0 * std::abs(std::fmod(phase_ + 0.25, 1.0) - 0.5);
      break;
    case Waveform::kSquare:
      value = phase_ < duty_ ? 1.0 : -1.0;
      value += PolyBlep(phase_, step);
      // Shifts the phase so the falling edge at `duty_` lands on 0: with duty 0.25, phase 0.26
      // becomes 0.01. Subtracted because this jump goes down.
      value -= PolyBlep(std::fmod(phase_ + 1.0 - duty_, 1.0), step);
      break;
  }
  phase_ += step;
  // One subtraction is enough, as a step is at most 0.5.
  if (phase_ >= 1.0) phase_ -= 1.0;
  return value;
}

// Xorshift never leaves state 0, so a zero seed is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

LowPass::LowPass(double cutoff_hz)
    : coefficient_(1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate)) {}

double LowPass::Process(double input) {
  // Moves the state a fixed share of the way to the input; a 1200 Hz cutoff gives about 0.29.
  state_ += coefficient_ * (input - state_);
  return state_;
}

double AttackDecay(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

namespace {

double HeldGain(const NoteShape& shape, double t) {
  if (t < shape.attack) return t / shape.attack;
  return shape.sustain + (1.0 - shape.sustain) * std::exp(-(t - shape.attack) / shape.decay);
}

}  // namespace

double NoteGain(const NoteShape& shape, double gate, double t) {
  if (t < 0.0) return 0.0;
  if (t <= gate) return HeldGain(shape, t);
  const double released = t - gate;
  if (released >= shape.release) return 0.0;
  // Fades from the level held when the gate closed, even in mid-attack, so the gain does not jump.
  return HeldGain(shape, gate) * (1.0 - released / shape.release);
}

double NoteLength(const NoteShape& shape, double gate) { return gate + shape.release; }

void MixInto(Signal& target, const Signal& source, std::size_t offset, bool wrap) {
  // Also keeps the modulo below from dividing by zero.
  if (target.empty()) return;
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::size_t index = offset + i;
    if (index >= target.size()) {
      if (!wrap) break;
      index %= target.size();
    }
    target[index] += source[i];
  }
}

void LowPassLooped(Signal& signal, double cutoff_hz) {
  LowPass filter(cutoff_hz);
  // The first pass only warms up the filter state and drops its output; the second starts from
  // that state and writes.
  for (double sample : signal) filter.Process(sample);
  for (double& sample : signal) sample = filter.Process(sample);
}

void FadeEdges(Signal& signal, double fade_in, double fade_out) {
  const std::size_t in = std::min(SampleCount(fade_in), signal.size());
  for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<double>(i) / in;
  const std::size_t out = std::min(SampleCount(fade_out), signal.size());
  for (std::size_t i = 0; i < out; ++i)
    signal[signal.size() - 1 - i] *= static_cast<double>(i) / out;
}

double Peak(const Signal& signal) {
  double peak = 0.0;
  for (double sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

void NormalisePeak(Signal& signal, double peak_dbfs) {
  const double peak = Peak(signal);
  // Silence has no peak to scale from, and dividing by it would fill the signal with NaN.
  if (peak == 0.0) return;
  const double scale = DbToGain(peak_dbfs) / peak;
  for (double& sample : signal) sample *= scale;
}

}  // namespace make_sounds

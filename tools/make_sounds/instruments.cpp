/*
 * Each voice builds fresh oscillators or noise and hands Render a lambda that multiplies their
 * output by an envelope. Render calls it once per sample in time order, which the phase and filter
 * state depend on. NoteLength and NoteGain get the same shape and gate, so the buffer ends where
 * the release does.
 */
#include "make_sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace make_sounds {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr NoteShape kBassShape{0.005, 0.20, 0.7, 0.03};
constexpr NoteShape kPluckShape{0.003, 0.07, 0.15, 0.03};
constexpr NoteShape kLeadShape{0.015, 0.15, 0.6, 0.06};

}  // namespace

Signal BassNote(double midi_note, double gate) {
  Oscillator triangle(Waveform::kTriangle);
  const double hz = NoteHz(midi_note);
  return Render(NoteLength(kBassShape, gate),
                [&](double t) { return NoteGain(kBassShape, gate, t) * triangle.Next(hz); });
}

Signal PluckNote(double midi_note, double gate) {
  Oscillator square(Waveform::kSquare, 0.25);
  const double hz = NoteHz(midi_note);
  return Render(NoteLength(kPluckShape, gate),
                [&](double t) { return NoteGain(kPluckShape, gate, t) * square.Next(hz); });
}

Signal LeadNote(double midi_note, double gate) {
  Oscillator square(Waveform::kSquare);
  Oscillator triangle(Waveform::kTriangle);
  const double hz = NoteHz(midi_note);
  return Render(NoteLength(kLeadShape, gate), [&](double t) {
    // No vibrato up to 0.15 s, then a linear rise to full depth at 0.35 s: at t = 0.25 the depth
    // is 0.002.
    const double vibrato_depth = 0.004 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
    const double bent = hz * (1.0 + vibrato_depth * std::sin(kTwoPi * 5.5 * t));
    const double tone = 0.45 * square.Next(bent) + 0.55 * triangle.Next(bent);
    return NoteGain(kLeadShape, gate, t) * tone;
  });
}

Signal HatTick(std::uint32_t seed) {
  Noise noise(seed);
  LowPass body(6000.0);
  return Render(0.08, [&](double t) {
    const double white = noise.Next();
    const double fade = 1.0 - t / 0.08;  // reaches silence exactly at the end
    // Subtracting the low-passed copy leaves the high part of the noise.
    return (white - body.Process(white)) * AttackDecay(t, 0.0005, 0.015) * fade;
  });
}

}  // namespace make_sounds

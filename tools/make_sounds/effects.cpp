/*
 * Synthesises short clips from oscillators, filtered noise and decaying envelopes. A simple sound
 * is one Render call whose lambda gives the sample at time t; a layered one starts as an empty
 * clip of fixed length into which AddAt mixes parts at their start times. Oscillators, noise and
 * filters live outside the lambdas because they carry state from sample to sample, so each is
 * advanced once per sample. Clips leave through Finished, which sets the peak, so the gains inside
 * a recipe decide only the balance between its parts.
 */
#include "make_sounds/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace make_sounds {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Long enough to hide the first and last sample's step, short enough to keep attacks.
constexpr double kEdgeFadeIn = 0.0005;
constexpr double kEdgeFadeOut = 0.006;

// Fades first, then the peak: a fade can lower the loudest sample, so the other way round the clip
// could end up below its level.
Signal Finished(Signal signal, double peak_db = kEffectPeakDb) {
  FadeEdges(signal, kEdgeFadeIn, kEdgeFadeOut);
  NormalisePeak(signal, peak_db);
  return signal;
}

// Adds on top of what is there. The clips below are sized to hold their parts: in MakeButtonStart
// the second chime ends at 0.08 + 0.17 = 0.25 s, the clip's whole length.
void AddAt(Signal& target, const Signal& tone, double start_seconds) {
  MixInto(target, tone, SampleCount(start_seconds), false);
}

// Exponential glide from `from` to `to` hertz over `seconds`, then holding `to`.
double Glide(double from, double to, double seconds, double t) {
  // Equal times give equal pitch ratios: from 1500 to 1000 Hz over 0.03 s, the value at 0.015 s is
  // about 1225 Hz, not 1250. Both frequencies must be above zero.
  return from * std::pow(to / from, std::min(t / seconds, 1.0));
}

// A bell-like tone: a sine with two overtones that die away faster than it does.
Signal Chime(double hz, double seconds, double tau) {
  Oscillator first(Waveform::kSine);
  Oscillator second(Waveform::kSine);
  Oscillator third(Waveform::kSine);
  return Render(seconds, [&](double t) {
    // The overtones' own decay multiplies the envelope they share with the body: at t = tau the
    // first overtone is down to 0.35 * e^-2, about 0.05 of the body's level.
    const double body = first.Next(hz) + 0.35 * std::exp(-t / (0.5 * tau)) * second.Next(2.0 * hz) +
                        0.12 * std::exp(-t / (0.25 * tau)) * third.Next(3.0 * hz);
    return AttackDecay(t, 0.002, tau) * body;
  });
}

// A soft-edged square note for the arpeggios and the coin: squares sound "game-like",
// the low-pass keeps them from buzzing.
Signal ChipNote(double hz, double seconds, const NoteShape& shape, double gate, double duty) {
  Oscillator square(Waveform::kSquare, duty);
  Oscillator sine(Waveform::kSine);
  LowPass soften(4000.0);
  return Render(seconds, [&](double t) {
    const double tone = 0.6 * soften.Process(square.Next(hz)) + 0.4 * sine.Next(hz);
    return NoteGain(shape, gate, t) * tone;
  });
}

}  // namespace

Signal MakeButton() {
  Oscillator body(Waveform::kSine);
  Noise noise(0x5eed0001u);
  LowPass dull(3000.0);
  return Finished(Render(0.06, [&](double t) {
    const double tick = body.Next(Glide(1500.0, 1000.0, 0.03, t)) * AttackDecay(t, 0.0008, 0.010);
    const double contact = dull.Process(noise.Next()) * AttackDecay(t, 0.0003, 0.003);
    return 0.8 * tick + 0.4 * contact;
  }));
}

Signal MakeButtonStart() {
  Signal clip(SampleCount(0.25));
  AddAt(clip, Chime(NoteHz(84), 0.20, 0.07), 0.0);   // C6
  AddAt(clip, Chime(NoteHz(91), 0.17, 0.08), 0.08);  // G6
  return Finished(clip);
}

Signal MakePurchase() {
  Signal clip(SampleCount(0.40));
  const NoteShape pluck{0.002, 0.06, 0.2, 0.04};
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // Notes start 0.045 s apart and the first three last 0.05 + 0.04 = 0.09 s, so each rings on
    // under the next. The last is held longer and ends at 0.135 + 0.16 + 0.04 = 0.335 s, within
    // the clip's 0.40.
    const double gate = last ? 0.16 : 0.05;
    AddAt(clip, ChipNote(NoteHz(notes[i]), gate + pluck.release, pluck, gate, 0.25), 0.045 * i);
  }
  // The register's metallic "ka": bright noise, gone in a few milliseconds.
  Noise noise(0x5eed0002u);
  LowPass low(2500.0);
  AddAt(clip,
        Render(0.04,
               [&](double t) {
                 // Noise less its own low end leaves the highs. The sample is kept in a variable
                 // because both terms need the same one, and a second Next would move the
                 // generator on.
                 const double white = noise.Next();
                 return 0.35 * (white - low.Process(white)) * AttackDecay(t, 0.0005, 0.008);
               }),
        0.0);
  // Shimmer: two high partials trembling fast as the arpeggio lands.
  Oscillator high(Waveform::kSine);
  Oscillator higher(Waveform::kSine);
  AddAt(clip,
        Render(0.26,
               [&](double t) {
                 // Swings between 0 and 1, never below, so the loudness trembles without the
                 // partials changing sign.
                 const double tremolo = 0.5 + 0.5 * std::sin(kTwoPi * 28.0 * t);
                 const double partials = high.Next(NoteHz(100)) + 0.7 * higher.Next(NoteHz(103));
                 return 0.18 * tremolo * partials * AttackDecay(t, 0.02, 0.08);
               }),
        0.14);
  return Finished(clip);
}

Signal MakeBallHit() { return MakeBallHitRaised(0.0); }

// The whole "tok" moves, glide included; the click of noise stays, so the
// steps sound like one ball hitting harder, not like another sound.
Signal MakeBallHitRaised(double semitones) {
  // Twelve semitones double the pitch, so the glide then runs from 1760 to 1400 Hz; zero gives a
  // factor of 1, the plain hit. Length and peak level stay the same at every step.
  const double raise = std::pow(2.0, semitones / 12.0);
  Oscillator body(Waveform::kSine);
  Oscillator overtone(Waveform::kSine);
  Noise noise(0x5eed0003u);
  LowPass dull(2000.0);
  return Finished(
      Render(0.05,
             [&](double t) {
               const double hz = raise * Glide(880.0, 700.0, 0.015, t);
               const double tok = body.Next(hz) * AttackDecay(t, 0.0005, 0.009) +
                                  0.3 * overtone.Next(2.76 * hz) * AttackDecay(t, 0.0005, 0.004);
               return tok + 0.15 * dull.Process(noise.Next()) * AttackDecay(t, 0.0002, 0.0015);
             }),
      kBallHitPeakDb);
}

Signal MakeBlockBreak() {
  Noise noise(0x5eed0004u);
  LowPass crisp(5000.0);
  LowPass low(1500.0);
  Oscillator fall(Waveform::kSquare);
  LowPass soften(2500.0);
  return Finished(Render(0.20, [&](double t) {
    const double filtered = crisp.Process(noise.Next());
    // The second filter works on the first one's output, so the difference is roughly the band
    // between 1500 and 5000 Hz.
    const double crackle = filtered - low.Process(filtered);
    const double burst = 0.7 * filtered * AttackDecay(t, 0.001, 0.035) +
                         0.5 * crackle * AttackDecay(t, 0.0005, 0.012);
    const double tone =
        soften.Process(fall.Next(Glide(900.0, 200.0, 0.20, t))) * AttackDecay(t, 0.002, 0.06);
    return burst + 0.5 * tone;
  }));
}

Signal MakeExtraBall() {
  Oscillator sine(Waveform::kSine);
  Oscillator triangle(Waveform::kTriangle);
  constexpr double kLength = 0.18;
  return Finished(Render(kLength, [&](double t) {
    const double hz = Glide(250.0, 1000.0, kLength, t);
    // Render must stop at kLength: beyond it the base turns negative and pow gives NaN. Halfway,
    // at 0.09 s, the pitch is 500 Hz and the gain 0.5^1.5, about 0.35.
    const double gain = std::min(t / 0.01, 1.0) * std::pow(1.0 - t / kLength, 1.5);
    return gain * (0.7 * sine.Next(hz) + 0.3 * triangle.Next(hz));
  }));
}

Signal MakeBlast() {
  Oscillator zap(Waveform::kSquare);
  Oscillator body(Waveform::kSine);
  LowPass soften(3500.0);
  return Finished(Render(0.30, [&](double t) {
    // Falls from 2350 Hz towards 150: about 959 at 0.06 s and 165 at the end. The sine runs an
    // octave below the square.
    const double hz = 150.0 + 2200.0 * std::exp(-t / 0.06);
    const double tone = soften.Process(zap.Next(hz)) + 0.5 * body.Next(0.5 * hz);
    return AttackDecay(t, 0.002, 0.10) * tone;
  }));
}

Signal MakeRandomBouncer() {
  Oscillator triangle(Waveform::kTriangle);
  Oscillator sine(Waveform::kSine);
  Oscillator square(Waveform::kSquare);
  LowPass soften(1800.0);
  return Finished(Render(0.30, [&](double t) {
    // The spring: pitch snaps up, then wobbles with a vibrato that dies down.
    const double rise = 1.0 + 0.35 * (1.0 - std::exp(-t / 0.02));
    // The vibrato starts at a tenth of the pitch either way and is down to about 3.7% after 0.15
    // s, while the pitch under it settles near 220 * 1.35 = 297 Hz.
    const double wobble = 1.0 + 0.10 * std::exp(-t / 0.15) * std::sin(kTwoPi * 14.0 * t);
    const double hz = 220.0 * rise * wobble;
    const double tone =
        0.6 * triangle.Next(hz) + 0.4 * sine.Next(hz) + 0.15 * soften.Process(square.Next(hz));
    return AttackDecay(t, 0.003, 0.11) * tone;
  }));
}

Signal MakeCountdownTick() {
  Oscillator sine(Waveform::kSine);
  Oscillator square(Waveform::kSquare);
  LowPass soften(3000.0);
  const NoteShape beep{0.002, 0.05, 0.5, 0.04};
  const double hz = NoteHz(84);  // C6
  return Finished(Render(0.12, [&](double t) {
    const double tone = 0.8 * sine.Next(hz) + 0.15 * soften.Process(square.Next(hz));
    return NoteGain(beep, 0.07, t) * tone;
  }));
}

Signal MakeLevelUp() {
  Signal clip(SampleCount(0.35));
  const NoteShape shape{0.004, 0.06, 0.5, 0.03};
  struct Step {
    double midi;
    double start;
    double gate;
  };
  const Step motif[] = {{79, 0.0, 0.07}, {84, 0.08, 0.07}, {88, 0.16, 0.15}};  // G5 C6 E6
  for (const Step& step : motif) {
    // Made anew for each note because the notes overlap: the first lasts until 0.07 + 0.03 = 0.10
    // s and the second starts at 0.08.
    Oscillator triangle(Waveform::kTriangle);
    Oscillator square(Waveform::kSquare, 0.25);
    LowPass soften(3000.0);
    const double hz = NoteHz(step.midi);
    AddAt(clip,
          Render(step.gate + shape.release,
                 [&](double t) {
                   const double tone =
                       0.7 * triangle.Next(hz) + 0.3 * soften.Process(square.Next(hz));
                   return NoteGain(shape, step.gate, t) * tone;
                 }),
          step.start);
  }
  return Finished(clip);
}

Signal MakeCoin() {
  // One pair of oscillators for both tones so the jump from B5 to E6 keeps its phase.
  Oscillator square(Waveform::kSquare);
  Oscillator sine(Waveform::kSine);
  LowPass soften(4000.0);
  constexpr double kFirstTone = 0.055;
  return Finished(Render(0.20, [&](double t) {
    const double hz = t < kFirstTone ? NoteHz(83) : NoteHz(88);
    // At the change t - kFirstTone is 0 and the exponential is 1, so the level carries on without
    // a step; only the second tone decays.
    const double gain = t < kFirstTone ? 1.0 : std::exp(-(t - kFirstTone) / 0.05);
    const double tone = 0.7 * soften.Process(square.Next(hz)) + 0.3 * sine.Next(hz);
    return std::min(t / 0.002, 1.0) * gain * tone;
  }));
}

}  // namespace make_sounds

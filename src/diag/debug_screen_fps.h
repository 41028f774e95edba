#pragma once
// The frame-rate overlay, drawn over everything in the top-left corner: a
// counter of the frames of the last whole wall-clock second, coloured by how
// healthy it is, and a smoothed frame time with its frame rate. Shown only
// with --fps or while the player record's Debug switch is on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/painter.h"

class DebugScreenFps : public pf::ComponentOf<DebugScreenFps> {
 public:
  static constexpr std::string_view DISPLAY_TEXT_FORMAT = "{0} msf\n({1} FPS)";
  static constexpr std::string_view MSF_FORMAT = "#.#";
  static constexpr std::int64_t MS_PER_SEC = 1000;

  // Frames per second of the last whole measurement; 0 until one ended.
  static inline std::int64_t mLastFps = 0;

  std::int64_t mFrameCount = 0;     // frames since the last measurement
  std::int64_t mLastFrameTime = 0;  // wall-clock ms of the last measurement; 0 before the first
  float fps = 60;                   // smoothed frame rate
  std::string textField;            // the smoothed readout
  pf::TextStyle style;              // the smoothed readout's style

  template <class F>
  static void Fields(F&) {}

  // Green above 50, yellow from 41 to 50, red at 40 or below.
  static pf::Color CounterColor(std::int64_t lastFps);
  // 100-nanosecond ticks to whole milliseconds.
  static std::int64_t TickToMilliSec(std::int64_t ticks) { return ticks / 10000; }
  // DISPLAY_TEXT_FORMAT filled in for a frame rate: "16.7 msf\n(60 FPS)".
  static std::string DisplayText(float framesPerSecond);
  // A number as MSF_FORMAT writes it: at most one decimal, no forced digits
  // (16.67 -> "16.7", 20.02 -> "20", 0.5 -> ".5").
  static std::string FormatMsf(double value);

  // Counting, against the wall clock, while shown.
  void Update() override;
  // Smoothing, after the frame's other work, while shown.
  void LateUpdate() override;
  void OnDisable() override;

  // Both readouts, top-left, in window pixels.
  void Draw(pf::Painter& painter);

 private:
  bool Wanted() const;
  void ShowOverlay(bool show);
  int overlay_ = 0;  // the render system's overlay id; 0 while hidden
};

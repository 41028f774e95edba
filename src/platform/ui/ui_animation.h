#pragma once
// Played animations of a UI object: clips of keyframed local position, local
// scale, rotation and opacity (the alpha of a CanvasGroup on the object, so
// the whole subtree fades), authored in the scene file:
//   {"type": "UiAnimation", "clips": {"show": {"duration": 0.3, "loop": false,
//     "keys": [{"t": 0, "scale": [0.8, 0.8, 1], "alpha": 0},
//              {"t": 0.3, "scale": 1, "alpha": 1, "position": [0, 40, 0]}]}}}
// Each value runs linearly between the keys that have it, holds its first
// value before them and its last after them; a value no key has is left
// alone. "duration" defaults to the last key's time. A looping clip wraps
// and never ends. Game time by default; useRealTime ignores the time scale.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/callbacks.h"

namespace pf {

class UiAnimation : public ComponentOf<UiAnimation> {
 public:
  nlohmann::json clips = nlohmann::json::object();
  bool useRealTime = false;
  std::string playOnEnable;  // a clip started each time the object is shown

  // After a clip played to its end, with the clip's name.
  Callbacks<const std::string&> onFinished;

  template <class F>
  static void Fields(F& f) {
    f.Field("clips", &UiAnimation::clips);
    f.Field("useRealTime", &UiAnimation::useRealTime);
    f.Field("playOnEnable", &UiAnimation::playOnEnable);
  }

  // Starts the clip from its beginning (its first frame is applied at
  // once); onEnd runs when it ends, unless another Play or Stop comes
  // first. False, with an error line, for an unknown or malformed clip.
  bool Play(const std::string& name, std::function<void()> onEnd = {});
  // Leaves the object as it is now.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Key {
    float t = 0;
    std::optional<Vec3> position, scale;
    std::optional<float> alpha, rotation;
  };
  struct Clip {
    float duration = 0;
    bool loop = false;
    std::vector<Key> keys;
  };
  std::optional<Clip> ParseClip(const std::string& name) const;
  void Sample(float t) const;
  void Finish();

  Clip clip_;
  std::string current_;
  std::function<void()> onEnd_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace pf

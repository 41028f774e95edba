/*
 * Turns a clip's JSON into typed keys and plays it on the component's own game object. Play parses
 * and checks the whole clip before it replaces the current one, then applies time 0. Update
 * advances the clock and hands the time to Sample, which writes the object's transform and its
 * CanvasGroup. A clip that does not loop ends in Finish, which calls first the callback given to
 * Play and then the onFinished listeners. Stop, which OnDisable also uses, drops the callback
 * without calling it.
 */
#include "platform/ui/ui_animation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"

namespace pf {
namespace {

using nlohmann::json;

float Number(const json& j, const char* what) {
  if (!j.is_number()) throw std::invalid_argument(std::string("\"") + what + "\" must be a number");
  return j.get<float>();
}

// [x, y] or [x, y, z]; a lone number s for a scale means [s, s, 1].
Vec3 Vector(const json& j, const char* what, bool isScale) {
  if (isScale && j.is_number()) {
    float s = j.get<float>();
    return {s, s, 1};
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3)
    throw std::invalid_argument(std::string("\"") + what + "\" must be [x, y] or [x, y, z]");
  Vec3 v{Number(j[0], what), Number(j[1], what), isScale ? 1.0f : 0.0f};
  if (j.size() == 3) v.z = Number(j[2], what);
  return v;
}

// The value of one channel at time t, from the keys that carry it.
template <class V, class Key, class Member>
std::optional<V> SampleChannel(const std::vector<Key>& keys, Member member, float t) {
  const Key* before = nullptr;
  for (const Key& k : keys) {
    // A key without this channel is passed over, so the value runs straight across it to the next
    // key that has one.
    if (!(k.*member)) continue;
    if (k.t >= t) {
      if (!before || k.t <= before->t) return *(k.*member);
      // With alpha 0 at t = 0 and 1 at t = 0.3, time 0.15 gives f = 0.5 and so alpha 0.5.
      float f = (t - before->t) / (k.t - before->t);
      return *(before->*member) + (*(k.*member) - *(before->*member)) * f;
    }
    before = &k;
  }
  if (before) return *(before->*member);
  return std::nullopt;
}

}  // namespace

std::optional<UiAnimation::Clip> UiAnimation::ParseClip(const std::string& name) const {
  std::string where = "UiAnimation on " + gameObject().Path() + ", clip \"" + name + "\"";
  if (!clips.is_object() || !clips.contains(name)) {
    LogError(where + ": no such clip");
    return std::nullopt;
  }
  try {
    const json& c = clips.at(name);
    if (!c.is_object()) throw std::invalid_argument("a clip must be an object");
    for (auto& [key, value] : c.items())
      if (key != "duration" && key != "loop" && key != "keys")
        throw std::invalid_argument("unknown key \"" + key + "\"");
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
      throw std::invalid_argument("\"keys\" must be a list of at least one key");
    Clip clip;
    if (c.contains("loop")) {
      if (!c["loop"].is_boolean()) throw std::invalid_argument("\"loop\" must be true or false");
      clip.loop = c["loop"].get<bool>();
    }
    // An unknown field rejects the whole clip, so a misspelt name shows up in the log instead of
    // being ignored.
    static const std::set<std::string> kKeyFields{"t", "position", "scale", "alpha", "rotation"};
    for (const json& k : c["keys"]) {
      if (!k.is_object() || !k.contains("t"))
        throw std::invalid_argument("every key needs a \"t\"");
      for (auto& [key, value] : k.items())
        if (!kKeyFields.count(key))
          throw std::invalid_argument("unknown key field \"" + key + "\"");
      Key key;
      key.t = Number(k["t"], "t");
      // Equal times are allowed and make a jump: at that time the first of the two keys still
      // counts, just after it the second.
      if (!clip.keys.empty() && key.t < clip.keys.back().t)
        throw std::invalid_argument("key times must not go backwards");
      if (k.contains("position")) key.position = Vector(k["position"], "position", false);
      if (k.contains("scale")) key.scale = Vector(k["scale"], "scale", true);
      if (k.contains("alpha")) key.alpha = Number(k["alpha"], "alpha");
      if (k.contains("rotation")) key.rotation = Number(k["rotation"], "rotation");
      clip.keys.push_back(key);
    }
    // A duration shorter than the last key cuts the clip off there; a longer one holds the last
    // values until it is over.
    clip.duration = c.contains("duration") ? Number(c["duration"], "duration") : clip.keys.back().t;
    if (clip.duration < 0) throw std::invalid_argument("\"duration\" must not be negative");
    return clip;
  } catch (const std::exception& e) {
    LogError(where + ": " + e.what());
    return std::nullopt;
  }
}

bool UiAnimation::Play(const std::string& name, std::function<void()> onEnd) {
  std::optional<Clip> clip = ParseClip(name);
  if (!clip) return false;
  clip_ = std::move(*clip);
  current_ = name;
  onEnd_ = std::move(onEnd);
  time_ = 0;
  playing_ = true;
  Sample(0);
  return true;
}

void UiAnimation::Stop() {
  playing_ = false;
  onEnd_ = nullptr;
}

void UiAnimation::Sample(float t) const {
  GameObject& o = gameObject();
  const auto& keys = clip_.keys;
  if (auto p = SampleChannel<Vec3>(keys, &Key::position, t)) o.SetLocalPosition(*p);
  if (auto s = SampleChannel<Vec3>(keys, &Key::scale, t)) o.SetLocalScale(*s);
  if (auto r = SampleChannel<float>(keys, &Key::rotation, t)) o.SetLocalRotation(*r);
  if (auto a = SampleChannel<float>(keys, &Key::alpha, t)) {
    auto* group = o.GetComponent<CanvasGroup>();
    // The group is added only when a clip has alpha keys, so other clips leave the object's
    // components as they are.
    if (!group) group = o.AddComponent<CanvasGroup>();
    group->alpha = *a;
  }
}

void UiAnimation::Update() {
  if (!playing_) return;
  time_ += useRealTime ? UnscaledDeltaTime() : DeltaTime();
  if (clip_.loop) {
    // At time 0.75 a 0.3 second loop is sampled at 0.15. A loop of no length stays at its first
    // frame, which also keeps fmod from dividing by zero.
    Sample(clip_.duration > 0 ? std::fmod(time_, clip_.duration) : 0);
    return;
  }
  if (time_ < clip_.duration) {
    Sample(time_);
    return;
  }
  // The last frame usually overshoots, so the end pose is sampled at exactly the duration.
  Sample(clip_.duration);
  Finish();
}

void UiAnimation::Finish() {
  playing_ = false;
  // The state is cleared and the callback moved out before anything is called, so a callback may
  // Play another clip without its new state being wiped here. The name is copied for the same
  // reason: Play overwrites current_.
  std::function<void()> onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  std::string name = current_;
  if (onEnd) onEnd();
  onFinished.Invoke(name);
}

void UiAnimation::OnEnable() {
  if (!playOnEnable.empty()) Play(playOnEnable);
}

void UiAnimation::OnDisable() { Stop(); }

PF_REGISTER_COMPONENT(UiAnimation)

}  // namespace pf

#include "board/break_burst.h"

#include <algorithm>

#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(BreakBurst)

namespace {
// Where a burst held still stands, as a share of its way out: its shards
// spread and their size settled, at once.
constexpr float kStillPose = 0.5f;
}  // namespace

void BreakBurst::Awake() {
  shards_.clear();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    pf::GameObject* shard = gameObject().child(i);
    pf::Vec2 direction = shard->localPosition().xy().Normalized();
    if (direction == pf::Vec2{}) direction = {0, 1};
    auto* picture = shard->GetComponent<pf::SpriteRenderer>();
    shards_.push_back({shard, direction, picture ? picture->color : pf::Color{}});
  }
}

void BreakBurst::OnEnable() {
  elapsed_ = 0;
  still_ = MotionReduced();
  Pose(0);
}

void BreakBurst::Update() {
  if (elapsed_ >= duration) return;
  elapsed_ = std::min(duration, elapsed_ + pf::DeltaTime());
  Pose(duration > 0 ? elapsed_ / duration : 1);
}

// t from 0 (the break) to 1 (gone): out fast at first, then slowing. Held
// still, the shards keep one place and size and only fade.
void BreakBurst::Pose(float t) {
  const float way = still_ ? kStillPose : t;
  const float out = 1 - (1 - way) * (1 - way);
  for (const Shard& shard : shards_) {
    shard.object->SetLocalPosition(pf::Vec3(shard.direction * (0.1f + distance * out)));
    const float size = 1 - 0.7f * way;
    shard.object->SetLocalScale({size, size, 1});
    if (auto* picture = shard.object->GetComponent<pf::SpriteRenderer>())
      picture->color = {shard.color.r, shard.color.g, shard.color.b, shard.color.a * (1 - t)};
  }
}

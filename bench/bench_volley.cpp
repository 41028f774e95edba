// A volley of 500 balls at level 300 on a full board, fired at four times the
// speed and run frame after frame until every ball is back at the launch
// point. Each frame is timed twice in the same program: the game's whole
// frame without drawing (input, native messages, routines, every component,
// physics with its contact reports and the game's reactions to them, sound
// on the silent device of headless runs), and a plain Box2D world
// that holds the same bodies and shapes at the start of that frame, stepped
// as many times as the game stepped, each fixed step cut into sub-steps and
// with continuous collision as the game's physics settings ask, and with the
// Box2D work of making it match (bodies and fixtures made or destroyed,
// static shapes the game moved or reshaped made again where they are now).
// Like the game's, its every static shape has a body of its own. The mirror's
// own bookkeeping (finding what changed, putting the moving bodies where the
// game's are) is left out of its time. The preference store's commit of
// the frame's writes (a file write once a second, for the play-time tick) is
// timed on its own and reported beside the ratios, which are also given with
// it.
//
// The volley is run once; its median and 99th percentile are those of that
// run alone (the whole frame with drawing is bench_frame, many balls in
// flight at once bench_storm).
//
// Then the built-in player plays headless turns at a fixed frame time of
// 0.05 s in a fresh game, and their rate is reported.
//
// Usage: bench_volley [--assets DIR]. Exits non-zero when the median ratio of
// the two costs is above 1.5 or its 99th percentile above 2.
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "balls/little_ball.h"
#include "balls/volley_controller.h"
#include "common/bench_common.h"
#include "common/bench_game.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "play/autoplay.h"
#include "play/controller_game_main.h"

namespace {

using bench::Clock;
using bench::Percentile;
using bench::Seconds;

constexpr double kMaxMedianRatio = 1.5;
constexpr double kMaxP99Ratio = 2.0;
constexpr int kVolleyBalls = 500;
constexpr int kLevel = 300;
constexpr double kFrame = 1.0 / 60;
constexpr float kSpeed = 4;
constexpr int kMaxFrames = 200000;
constexpr std::uint64_t kSeed = 300;
constexpr int kAutoplayTurns = 100;
constexpr double kAutoplayFrame = 0.05;

// The game's bodies and shapes copied into a world of their own, as they
// stand at the start of a frame.
class PlainWorld {
 public:
  explicit PlainWorld(const pf::PhysicsSettings& settings)
      : world_({settings.gravity.x, settings.gravity.y}), settings_(settings) {
    world_.SetContinuousPhysics(settings.continuousCollision);
  }

  // The bodies and colliders in the world now, and which shapes no longer
  // stand or look as they were made (the mirror's own bookkeeping, not
  // timed). A body counts with or without shapes: one whose collider is off
  // (a landed ball gliding home) is still stepped and moved.
  void Gather(const pf::Scene& scene) {
    liveBodies_.clear();
    for (pf::Rigidbody2D* body : scene.FindObjectsOfType<pf::Rigidbody2D>())
      if (body->simulated()) liveBodies_.push_back(body);
    live_.clear();
    for (pf::Collider2D* collider : scene.FindObjectsOfType<pf::Collider2D>()) {
      if (!collider->simulated()) continue;
      Live& live = live_.emplace_back(Live{collider, Placement(*collider), false});
      auto made = fixtures_.find(collider);
      live.stale = made != fixtures_.end() && !(made->second.placement == live.placement);
    }
  }

  // Makes the world match: bodies and fixtures that came or went since the
  // last frame are made or destroyed, shapes that moved or changed are made
  // again, and the moving bodies are put where the game's are. Returns the
  // seconds of the Box2D work among it (the making and destroying), which a
  // bare program doing what the game did would do too.
  double Apply() {
    box2dSeconds_ = 0;
    for (auto& [body, plain] : bodies_) plain.seen = false;
    for (auto& [collider, fixture] : fixtures_) fixture.seen = false;
    for (pf::Rigidbody2D* body : liveBodies_) SyncBody(*body);
    for (const Live& live : live_) SyncFixture(live);
    for (auto it = fixtures_.begin(); it != fixtures_.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      Destroy(it->second);
      it = fixtures_.erase(it);
    }
    // A body the game took out of its world leaves this one too.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      Timed([&] { world_.DestroyBody(it->second.body); });
      it = bodies_.erase(it);
    }
    return box2dSeconds_;
  }

  // Each fixed step cut into sub-steps as the game's physics cuts it.
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) {
      const int n = bench::SubSteps(world_, settings_, pf::kFixedDeltaTime);
      for (int s = 0; s < n; ++s) world_.Step(pf::kFixedDeltaTime / static_cast<float>(n), 8, 3);
    }
  }

 private:
  // Where a shape stands and what it is: a static one in the world; one on a
  // body by the local transforms from its object up to the body's object, so
  // that the body's own moves leave it alone.
  struct Place {
    pf::Vec3 position, scale;
    float rotation = 0;
    bool operator==(const Place&) const = default;
  };
  struct Shape {
    std::vector<Place> places;
    pf::Vec2 offset, size;
    float radius = 0;
    std::size_t points = 0;
    bool operator==(const Shape&) const = default;
  };
  struct Live {
    pf::Collider2D* collider = nullptr;
    Shape placement;
    bool stale = false;
  };
  struct Body {
    b2Body* body = nullptr;
    bool seen = false;
  };
  struct Fixture {
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // a static shape's, as the game gives each one
    Shape placement;
    bool seen = false;
  };

  template <class F>
  void Timed(F box2dWork) {
    const Clock::time_point t0 = Clock::now();
    box2dWork();
    box2dSeconds_ += Seconds(Clock::now() - t0);
  }

  static Shape Placement(const pf::Collider2D& collider) {
    const pf::GameObject& object = collider.gameObject();
    Shape shape;
    if (const pf::Rigidbody2D* body = collider.attachedRigidbody()) {
      for (const pf::GameObject* o = &object; o && o != &body->gameObject(); o = o->parent())
        shape.places.push_back({o->localPosition(), o->localScale(), o->localRotation()});
    } else {
      shape.places.push_back({object.position(), object.lossyScale(), object.rotation()});
    }
    shape.offset = collider.offset;
    if (auto* c = dynamic_cast<const pf::CircleCollider2D*>(&collider)) shape.radius = c->radius;
    if (auto* b = dynamic_cast<const pf::BoxCollider2D*>(&collider)) shape.size = b->size;
    if (auto* p = dynamic_cast<const pf::PolygonCollider2D*>(&collider))
      shape.points = p->points.size();
    return shape;
  }

  b2Body* OwnerOf(pf::Rigidbody2D& source) {
    auto found = bodies_.find(&source);
    return found != bodies_.end() && found->second.seen ? found->second.body : SyncBody(source);
  }

  static b2BodyType TypeOf(const pf::Rigidbody2D& source) {
    switch (source.bodyType) {
      case pf::RigidbodyType2D::Static:
        return b2_staticBody;
      case pf::RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
      case pf::RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
  }

  b2Body* SyncBody(pf::Rigidbody2D& source) {
    Body& plain = bodies_[&source];
    const pf::Vec3 p = source.gameObject().position();
    if (!plain.body) {
      b2BodyDef def;
      def.type = TypeOf(source);
      def.bullet = source.bullet;
      def.fixedRotation = source.fixedRotation;
      def.gravityScale = source.gravityScale;
      def.linearDamping = source.linearDrag;
      Timed([&] { plain.body = world_.CreateBody(&def); });
    }
    plain.seen = true;
    b2Body& body = *plain.body;
    body.SetGravityScale(source.gravityScale);
    body.SetTransform({p.x, p.y}, source.gameObject().rotation() * pf::kDegToRad);
    const pf::Vec2 v = source.velocity();
    body.SetLinearVelocity({v.x, v.y});
    body.SetAwake(!source.IsSleeping());
    return plain.body;
  }

  void SyncFixture(const Live& live) {
    Fixture& plain = fixtures_[live.collider];
    plain.seen = true;
    pf::Rigidbody2D* body = live.collider->attachedRigidbody();
    b2Body* owner = body ? OwnerOf(*body) : plain.ownBody;
    if (plain.fixture && plain.fixture->GetBody() == owner && !live.stale) return;
    Destroy(plain);
    if (!body) {
      b2BodyDef def;
      Timed([&] { plain.ownBody = owner = world_.CreateBody(&def); });
    }
    Timed([&] { plain.fixture = MakeFixture(*live.collider, owner); });
    plain.placement = live.placement;
  }

  // A static shape goes with its own body.
  void Destroy(Fixture& plain) {
    Timed([&] {
      if (plain.ownBody)
        world_.DestroyBody(plain.ownBody);
      else if (plain.fixture)
        plain.fixture->GetBody()->DestroyFixture(plain.fixture);
    });
    plain.ownBody = nullptr;
    plain.fixture = nullptr;
  }

  b2Fixture* MakeFixture(const pf::Collider2D& collider, b2Body* owner) {
    const bench::BareShape shape(collider, owner->GetPosition());
    const int layer = collider.gameObject().layer();
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    filter.maskBits = static_cast<std::uint16_t>(~settings_.ignoredLayers[layer]);
    const b2FixtureDef def = bench::FixtureOf(collider, shape, filter, 0);
    b2Fixture* fixture = owner->CreateFixture(&def);
    if (owner->GetType() != b2_staticBody) {
      b2MassData mass{};
      mass.center.SetZero();  // b2Vec2's own constructor leaves it unset
      mass.mass = 1;
      owner->SetMassData(&mass);
    }
    return fixture;
  }

  b2World world_;
  pf::PhysicsSettings settings_;
  double box2dSeconds_ = 0;
  std::map<const pf::Rigidbody2D*, Body> bodies_;
  std::map<const pf::Collider2D*, Fixture> fixtures_;
  std::vector<Live> live_;
  std::vector<pf::Rigidbody2D*> liveBodies_;
};

bool TurnOver() {
  return StaticData::CanShot ||
         Single<ControllerData>::Instance()->mGameState == GameState::GameRelife;
}

// A paid continue, as the continue screen makes it (it also closes that
// screen, whose count would otherwise end the game).
void Continue(ControllerGameMain& turn) { turn.RelifeSucceeded(); }

// Every fired ball has landed and glided back to the launch point.
bool EveryBallBack(const ControllerGameMain& turn) {
  return StaticData::PlayerBallOnGround >= StaticData::PlayerBallsFire &&
         turn.lstBallMove.empty() && turn.lstBallDownMove.empty() && !turn.hasBallAdd;
}

// The costs of each frame that ran a fixed step, in frame order.
struct FrameCosts {
  std::vector<double> game, store, plain;
  std::vector<int> steps;

  void Add(double gameSeconds, double storeSeconds, double plainSeconds, int stepCount) {
    game.push_back(gameSeconds);
    store.push_back(storeSeconds);
    plain.push_back(plainSeconds);
    steps.push_back(stepCount);
  }
  std::size_t size() const { return game.size(); }
  std::vector<double> Ratios(bool withStore) const {
    std::vector<double> out;
    for (std::size_t i = 0; i < game.size(); ++i)
      out.push_back((game[i] + (withStore ? store[i] : 0)) / std::max(plain[i], 1e-9));
    return out;
  }
};

void PrintCosts(const char* what, const std::vector<double>& costs) {
  double total = 0;
  for (double c : costs) total += c;
  std::printf("  %s: median %.1f us, p99 %.1f us, total %.3f s\n", what,
              Percentile(costs, 0.5) * 1e6, Percentile(costs, 0.99) * 1e6, total);
}

void PrintStoreCommits(const std::vector<double>& store) {
  std::vector<double> commits;
  for (double c : store)
    if (c > 1e-6) commits.push_back(c);
  if (commits.empty()) return;
  std::printf(
      "  the store's commits of a frame's writes, timed apart: %zu frames, median %.1f us,"
      " max %.1f us\n",
      commits.size(), Percentile(commits, 0.5) * 1e6, Percentile(commits, 1.0) * 1e6);
}

// The volley, fired and timed frame by frame until every ball is back;
// empty when it did not come back.
FrameCosts TimeVolley(pf::Engine& engine, ControllerGameMain& turn,
                      const pf::PhysicsSettings& settings) {
  bench::FillBoard(kLevel);
  StaticData::PlayerBalls = kVolleyBalls;
  turn.forward = {std::cos(pf::RandomRange(20.0f, 160.0f) * pf::kDegToRad), 1};
  turn.Shot();
  turn.TimeScale(kSpeed);

  PlainWorld plain(settings);
  FrameCosts costs;
  int frames = 0;
  engine.SetCommitPrefsEachFrame(false);
  while (!EveryBallBack(turn) && frames < kMaxFrames) {
    plain.Gather(engine.scene());
    const double making = plain.Apply();
    const std::uint64_t stepsBefore = pf::FixedStepCount();
    const Clock::time_point t0 = Clock::now();
    engine.Step(kFrame);
    const Clock::time_point t1 = Clock::now();
    pf::Prefs().CommitFrame();
    const Clock::time_point t2 = Clock::now();
    const int steps = static_cast<int>(pf::FixedStepCount() - stepsBefore);
    plain.Step(steps);
    const Clock::time_point t3 = Clock::now();
    ++frames;
    if (steps > 0) costs.Add(Seconds(t1 - t0), Seconds(t2 - t1), Seconds(t3 - t2) + making, steps);
  }
  engine.SetCommitPrefsEachFrame(true);
  if (!EveryBallBack(turn)) return {};
  return costs;
}

// A fresh game; `play` gets its engine and turn controller.
template <class Play>
bool WithFreshGame(const pf::PhysicsSettings& settings, Play play) {
  return bench::WithFreshGame(settings, [&](pf::Engine& engine, pf::PhysicsSystem&) {
    return play(engine, *Single<ControllerGameMain>::Instance());
  });
}

int RunVolley(const pf::PhysicsSettings& settings) {
  FrameCosts costs;
  pf::SeedRandom(kSeed);
  WithFreshGame(settings, [&](pf::Engine& engine, ControllerGameMain& turn) {
    costs = TimeVolley(engine, turn, settings);
    return true;
  });
  if (costs.size() == 0) {
    std::printf("the volley did not come back within %d frames\n", kMaxFrames);
    return 1;
  }
  const std::vector<double> ratios = costs.Ratios(false), withStore = costs.Ratios(true);
  const double median = Percentile(ratios, 0.5), p99 = Percentile(ratios, 0.99);
  std::printf(
      "volley: %d balls at level %d, %zu frames with physics steps at x%.0f until every"
      " ball was back; one run\n",
      kVolleyBalls, kLevel, costs.size(), kSpeed);
  PrintCosts("game frame (no drawing)", costs.game);
  PrintStoreCommits(costs.store);
  PrintCosts("plain Box2D, same steps", costs.plain);
  std::printf("  ratio per frame: median %.2f (limit %.1f), p99 %.2f (limit %.1f)\n", median,
              kMaxMedianRatio, p99, kMaxP99Ratio);
  std::printf("  ratio per frame with the store's commits: median %.2f, p99 %.2f\n",
              Percentile(withStore, 0.5), Percentile(withStore, 0.99));
  return median <= kMaxMedianRatio && p99 <= kMaxP99Ratio ? 0 : 1;
}

bool RunAutoplay(pf::Engine& engine, ControllerGameMain& turn) {
  EnableAutoplay();
  int turns = 0, frames = 0;
  const Clock::time_point start = Clock::now();
  bool inTurn = false;
  while (turns < kAutoplayTurns && frames < kMaxFrames) {
    engine.Step(kAutoplayFrame);
    ++frames;
    if (!StaticData::CanShot) inTurn = true;
    if (!inTurn || !TurnOver()) continue;
    if (Single<ControllerData>::Instance()->mGameState == GameState::GameRelife) Continue(turn);
    inTurn = false;
    ++turns;
  }
  const double seconds = Seconds(Clock::now() - start);
  std::printf(
      "autoplay, headless, frame time %.2f s, x1: %d turns in %.2f s, %.1f turns/s"
      " (%d frames, level %d, %d balls)\n",
      kAutoplayFrame, turns, seconds, turns / seconds, frames, StaticData::Level,
      StaticData::PlayerBalls);
  return turns == kAutoplayTurns;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = bench::FindAssets(argv[0]);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
  pf::SetAssetRoot(assets);
  pf::SetStderrLevel(pf::LogLevel::Error);
  const pf::PhysicsSettings settings = pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{});

  const int status = RunVolley(settings);
  pf::SeedRandom(kSeed);
  const bool played = WithFreshGame(settings, RunAutoplay);
  return status == 0 && played ? 0 : 1;
}

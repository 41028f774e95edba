// A volley of 500 balls at level 300 on a full board, fired at four times the
// speed and run frame after frame until every ball is back. Each frame is
// timed twice in the same program: the game's whole frame without drawing
// (input, routines, every component, physics with its contact reports and the
// game's reactions to them), and a plain Box2D world that holds the same
// bodies and shapes at the start of that frame, stepped as many times as the
// game stepped (with the Box2D work of making it match: bodies and fixtures
// made or destroyed, moving bodies put where the game's are). Then the built-in player plays
// headless turns at a fixed frame time of 0.05 s, and their rate is reported.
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
#include "balls/little_ball_loads.h"
#include "board/little_block_loads.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "play/autoplay.h"
#include "play/controller_game_main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxMedianRatio = 1.5;
constexpr double kMaxP99Ratio = 2.0;
constexpr int kVolleyBalls = 500;
constexpr int kLevel = 300;
constexpr double kFrame = 1.0 / 60;
constexpr float kSpeed = 4;
constexpr int kMaxFrames = 200000;
constexpr int kAutoplayTurns = 100;
constexpr double kAutoplayFrame = 0.05;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::filesystem::path FindAssets(const char* argv0) {
  for (std::filesystem::path dir = std::filesystem::absolute(argv0).parent_path();
       !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets" / "scenes.json")) return dir / "assets";
  return "assets";
}

// The game's bodies and shapes copied into a world of their own, as they
// stand at the start of a frame.
class PlainWorld {
 public:
  explicit PlainWorld(const pf::PhysicsSettings& settings)
      : world_({settings.gravity.x, settings.gravity.y}), settings_(settings) {
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
  }

  // The colliders in the world now (the mirror's own bookkeeping, not timed).
  void Gather(const pf::Scene& scene) {
    live_.clear();
    for (pf::Collider2D* collider : scene.FindObjectsOfType<pf::Collider2D>())
      if (collider->simulated()) live_.push_back(collider);
  }

  // The Box2D work of making the world match: bodies and fixtures that came
  // or went since the last frame are made or destroyed, and the moving
  // bodies are put where the game's are.
  void Apply() {
    for (auto& [body, plain] : bodies_) plain.seen = false;
    for (auto& [collider, fixture] : fixtures_) fixture.seen = false;
    for (pf::Collider2D* collider : live_) {
      b2Body* owner = ground_;
      if (pf::Rigidbody2D* body = collider->attachedRigidbody()) owner = SyncBody(*body);
      SyncFixture(*collider, owner);
    }
    for (auto it = fixtures_.begin(); it != fixtures_.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      it->second.fixture->GetBody()->DestroyFixture(it->second.fixture);
      it = fixtures_.erase(it);
    }
    // A body the game took out of its world leaves this one too.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      world_.DestroyBody(it->second.body);
      it = bodies_.erase(it);
    }
  }

  void Step(int steps) {
    for (int i = 0; i < steps; ++i) world_.Step(pf::kFixedDeltaTime, 8, 3);
  }

 private:
  struct Body {
    b2Body* body = nullptr;
    bool seen = false;
  };
  struct Fixture {
    b2Fixture* fixture = nullptr;
    bool seen = false;
  };

  b2Body* SyncBody(pf::Rigidbody2D& source) {
    Body& plain = bodies_[&source];
    const pf::Vec3 p = source.gameObject().position();
    if (!plain.body) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.bullet = source.bullet;
      def.fixedRotation = source.fixedRotation;
      def.gravityScale = source.gravityScale;
      def.linearDamping = source.linearDrag;
      plain.body = world_.CreateBody(&def);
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

  void SyncFixture(const pf::Collider2D& collider, b2Body* owner) {
    Fixture& plain = fixtures_[&collider];
    plain.seen = true;
    if (plain.fixture && plain.fixture->GetBody() == owner) return;
    if (plain.fixture) plain.fixture->GetBody()->DestroyFixture(plain.fixture);
    plain.fixture = MakeFixture(collider, owner);
  }

  b2Fixture* MakeFixture(const pf::Collider2D& collider, b2Body* owner) {
    const pf::GameObject& object = collider.gameObject();
    const pf::Vec3 scale = object.lossyScale();
    const b2Vec2 origin = owner->GetPosition();
    auto local = [&](pf::Vec2 p) {
      const pf::Vec3 w = object.TransformPoint({p.x, p.y, 0});
      return b2Vec2(w.x - origin.x, w.y - origin.y);
    };
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape = &polygon;
    if (auto* c = dynamic_cast<const pf::CircleCollider2D*>(&collider)) {
      circle.m_p = local(c->offset);
      circle.m_radius = c->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      shape = &circle;
    } else if (auto* b = dynamic_cast<const pf::BoxCollider2D*>(&collider)) {
      const pf::Vec2 h = b->size / 2;
      b2Vec2 corners[4] = {
          local(b->offset + pf::Vec2{-h.x, -h.y}), local(b->offset + pf::Vec2{h.x, -h.y}),
          local(b->offset + pf::Vec2{h.x, h.y}), local(b->offset + pf::Vec2{-h.x, h.y})};
      polygon.Set(corners, 4);
    } else if (auto* poly = dynamic_cast<const pf::PolygonCollider2D*>(&collider)) {
      std::vector<b2Vec2> points;
      for (pf::Vec2 p : poly->points) points.push_back(local(p + poly->offset));
      polygon.Set(points.data(), static_cast<int>(std::min<std::size_t>(points.size(), 8)));
    }
    b2FixtureDef def;
    def.shape = shape;
    def.isSensor = collider.isTrigger;
    def.restitution = collider.bounciness;
    def.friction = collider.friction;
    def.density = 0;
    const int layer = object.layer();
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    def.filter.maskBits = static_cast<std::uint16_t>(~settings_.ignoredLayers[layer]);
    b2Fixture* fixture = owner->CreateFixture(&def);
    if (owner != ground_) {
      b2MassData mass{};
      mass.mass = 1;
      owner->SetMassData(&mass);
    }
    return fixture;
  }

  b2World world_;
  pf::PhysicsSettings settings_;
  b2Body* ground_ = nullptr;
  std::map<const pf::Rigidbody2D*, Body> bodies_;
  std::map<const pf::Collider2D*, Fixture> fixtures_;
  std::vector<pf::Collider2D*> live_;
};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[i];
}

bool TurnOver() {
  return StaticData::CanShot || ControllerData::Instance->mGameState == GameState::GameRelife;
}

// What the continue screen does after a paid continue.
void Continue(ControllerGameMain& turn) {
  LittleBlockLoads* board = Single<LittleBlockLoads>::Instance();
  for (int row = 1; row <= 3; ++row) board->ClearCube(row);
  ControllerData::Instance->SetMGameState(GameState::InGame);
  turn.LevelNumbUp();
}

// Rows from the level table up to kLevel in every row but the death line.
void FillBoard() {
  LittleBlockLoads* board = Single<LittleBlockLoads>::Instance();
  StaticData::Level = kLevel - StaticData::CubeBoxY;
  for (int row = 0; row < StaticData::CubeBoxY; ++row) board->LevelUp();
  board->ClearCube(0);
}

int RunVolley(pf::Engine& engine, ControllerGameMain& turn, const pf::PhysicsSettings& settings) {
  FillBoard();
  StaticData::PlayerBalls = kVolleyBalls;
  turn.forWard = {std::cos(pf::RandomRange(20.0f, 160.0f) * pf::kDegToRad), 1};
  turn.Shot();
  turn.TimeScale(kSpeed);

  PlainWorld plain(settings);
  std::vector<double> ratios, gameCosts, plainCosts;
  int frames = 0;
  while (!TurnOver() && frames < kMaxFrames) {
    plain.Gather(engine.scene());
    const Clock::time_point a0 = Clock::now();
    plain.Apply();
    const Clock::time_point a1 = Clock::now();
    const std::uint64_t stepsBefore = pf::FixedStepCount();
    const Clock::time_point t0 = Clock::now();
    engine.Step(kFrame);
    const Clock::time_point t1 = Clock::now();
    const int steps = static_cast<int>(pf::FixedStepCount() - stepsBefore);
    plain.Step(steps);
    const Clock::time_point t2 = Clock::now();
    ++frames;
    if (steps == 0) continue;
    gameCosts.push_back(Seconds(t1 - t0));
    plainCosts.push_back(Seconds(t2 - t1) + Seconds(a1 - a0));
    ratios.push_back(gameCosts.back() / std::max(plainCosts.back(), 1e-9));
  }
  if (!TurnOver()) {
    std::printf("the volley did not come back within %d frames\n", kMaxFrames);
    return 1;
  }
  double game = 0, box2d = 0;
  for (double c : gameCosts) game += c;
  for (double c : plainCosts) box2d += c;
  const double median = Percentile(ratios, 0.5), p99 = Percentile(ratios, 0.99);
  std::printf("volley: %d balls at level %d, %d frames at x%.0f until every ball was back\n",
              kVolleyBalls, kLevel, frames, kSpeed);
  std::printf("  game frame (no drawing): median %.1f us, p99 %.1f us, total %.3f s\n",
              Percentile(gameCosts, 0.5) * 1e6, Percentile(gameCosts, 0.99) * 1e6, game);
  std::printf("  plain Box2D, same steps: median %.1f us, p99 %.1f us, total %.3f s\n",
              Percentile(plainCosts, 0.5) * 1e6, Percentile(plainCosts, 0.99) * 1e6, box2d);
  std::printf("  ratio per frame: median %.2f (limit %.1f), p99 %.2f (limit %.1f)\n", median,
              kMaxMedianRatio, p99, kMaxP99Ratio);
  return median <= kMaxMedianRatio && p99 <= kMaxP99Ratio ? 0 : 1;
}

void RunAutoplay(pf::Engine& engine, ControllerGameMain& turn) {
  turn.ReGame();
  EnableAutoplay();
  int turns = 0, frames = 0;
  const Clock::time_point start = Clock::now();
  bool inTurn = false;
  while (turns < kAutoplayTurns && frames < kMaxFrames) {
    engine.Step(kAutoplayFrame);
    ++frames;
    if (!StaticData::CanShot) inTurn = true;
    if (!inTurn || !TurnOver()) continue;
    if (ControllerData::Instance->mGameState == GameState::GameRelife) Continue(turn);
    inTurn = false;
    ++turns;
  }
  const double seconds = Seconds(Clock::now() - start);
  std::printf(
      "autoplay, headless, frame time %.2f s, x1: %d turns in %.2f s, %.1f turns/s"
      " (%d frames, level %d, %d balls)\n",
      kAutoplayFrame, turns, seconds, turns / seconds, frames, StaticData::Level,
      StaticData::PlayerBalls);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = FindAssets(argv[0]);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
  pf::SetAssetRoot(assets);
  pf::SetStderrLevel(pf::LogLevel::Error);
  pf::SeedRandom(300);

  std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  int status = 1;
  {
    std::unique_ptr<pf::PrefStore> store = pf::PrefStore::Open(data);
    pf::InstallPrefs(store.get());
    const pf::PhysicsSettings settings = pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{});
    {
      pf::Engine engine;
      engine.AddSystem(std::make_unique<pf::InputSystem>());
      engine.AddSystem(std::make_unique<pf::PhysicsSystem>(settings));
      if (!pf::LoadSceneFile("Scenes/Game", engine.scene())) return 1;
      engine.Step(kFrame);  // start-up
      ControllerGameMain* turn = Single<ControllerGameMain>::Instance();
      turn->ReGame();
      engine.Step(kFrame);
      status = RunVolley(engine, *turn, settings);
      RunAutoplay(engine, *turn);
    }
    pf::InstallPrefs(nullptr);
  }
  std::filesystem::remove_all(data);
  return status;
}

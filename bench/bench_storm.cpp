// A storm: 100, 300, 1000 and 3000 of the volley's own balls in flight at
// once on a board at level 300, each size in a fresh game. The balls are
// made by the ball controller as for a volley, spread over the free part of
// the field and launched at once, upward at random angles, with the launch
// force of a shot. Every fixed step is timed twice in the same program: the
// game's physics system (sync, sub-steps, write-back, contact reports and
// the game's reactions to them), and a bare Box2D world built once, before
// any timing, from the same bodies and shapes, stepped with the same
// sub-steps. Its upkeep is done between its steps and left out of its time:
// what the game took out of the field (broken blocks, landed balls) leaves
// it too, and its balls start each step where the game's are.
//
// A game's singletons live for its process, so each size (and each size of
// the check below) runs in a child process of its own.
//
// Each run reports its own median and 99th percentile per step; nothing is
// kept from other runs. After every step, untimed, every game ball in flight
// is checked: inside the field and its centre outside every solid block.
// The time scale (x1, x2, x4) sets only how many fixed steps a frame runs,
// never their length, so this holds at every speed; the check runs for
// --turns storms in all (default 1000, the sizes in turn).
//
// Usage: bench_storm [--assets DIR] [--steps N] [--turns N]. Exits non-zero
// when a ball left the field or got inside a block, when the median ratio
// of the two costs is above 1.1 at any size, or when the game's cost per
// ball at 3000 balls is above 1.5 times that at 300.
#include <box2d/box2d.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "balls/little_ball.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "board/little_block.h"
#include "core/static_data.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "play/controller_game_main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 1.1;
constexpr double kMaxPerBallGrowth = 1.5;
constexpr int kSizes[] = {100, 300, 1000, 3000};
constexpr int kLevel = 300;
constexpr int kSettleFrames = 120;
constexpr double kFrame = 1.0 / 60;
constexpr int kDefaultSteps = 150;
constexpr int kDefaultTurns = 1000;
constexpr int kMaxTurnSteps = 3000;
constexpr std::uint64_t kSeed = 300;
// The free part of the field, inside the walls and above the piece over the ground.
constexpr float kLeft = 0.6f, kRight = 7.4f, kBottom = 1.7f, kTop = 8.4f;
// The field a ball in flight must stay in: inside the walls, above the ground.
constexpr float kFieldLeft = 0.5f, kFieldRight = 7.5f, kFieldBottom = 0.5f, kFieldTop = 8.5f;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

std::filesystem::path FindAssets(const char* argv0) {
  for (std::filesystem::path dir = std::filesystem::absolute(argv0).parent_path();
       !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets" / "scenes.json")) return dir / "assets";
  return "assets";
}

void FillBoard() {
  BoardController* board = Single<BoardController>::Instance();
  StaticData::Level = kLevel - StaticData::CubeBoxY;
  for (int row = 0; row < StaticData::CubeBoxY; ++row) board->StepBoard();
  board->ClearRow(0);
}

// Solid, non-trigger static colliders that a ball's centre must stay out of.
bool InsideSolid(pf::Vec2 p) {
  for (const pf::RaycastHit2D& hit : pf::Physics2D::RaycastAll(p, {1, 0}, 1e-4f))
    if (hit.distance == 0 && !hit.collider->isTrigger && !hit.collider->attachedRigidbody())
      return true;
  return false;
}

bool Outside(pf::Vec2 p) {
  return p.x < kFieldLeft || p.x > kFieldRight || p.y < kFieldBottom || p.y > kFieldTop;
}

pf::Vec2 Position2(const pf::GameObject& o) { return {o.position().x, o.position().y}; }

bool InFlight(const LittleBall& ball) {
  return ball.collider && ball.collider->simulated() && !ball.body->IsSleeping();
}

// The sub-steps a fixed step takes by the settings, for the bare world's
// bodies: the same rule as the physics system's.
int SubSteps(const b2World& world, const pf::PhysicsSettings& settings, float dt) {
  if (settings.continuousCollision || settings.maxStepTravel <= 0) return 1;
  float fastest = 0;
  const float gravity = world.GetGravity().Length();
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
    fastest = std::max(
        fastest, b->GetLinearVelocity().Length() + gravity * std::abs(b->GetGravityScale()) * dt);
  }
  const float steps = std::ceil(fastest * dt / settings.maxStepTravel);
  return static_cast<int>(std::clamp(steps, 1.0f, static_cast<float>(pf::kMaxSubSteps)));
}

// The game's bodies and shapes in a world of their own, made once.
class BareWorld {
 public:
  BareWorld(const pf::PhysicsSettings& settings, const pf::Scene& scene,
            const std::vector<LittleBall*>& balls)
      : world_({settings.gravity.x, settings.gravity.y}), settings_(settings) {
    world_.SetContinuousPhysics(settings.continuousCollision);
    for (pf::Collider2D* c : scene.FindObjectsOfType<pf::Collider2D>())
      if (c->simulated() && !c->attachedRigidbody()) AddStatic(*c);
    for (LittleBall* ball : balls) balls_.emplace_back(ball, AddBall(*ball));
  }

  // Its upkeep, untimed: what the game took out of the field since the last
  // step (broken blocks, landed balls) leaves this world too, and its balls
  // start the step where the game's are, so that both step the same bodies.
  void Follow() {
    for (auto it = statics_.begin(); it != statics_.end();) {
      if (it->first->simulated()) {
        ++it;
        continue;
      }
      world_.DestroyBody(it->second);
      it = statics_.erase(it);
    }
    for (auto& [ball, body] : balls_) {
      const bool flying = InFlight(*ball);
      if (body->IsEnabled() != flying) body->SetEnabled(flying);
      if (!flying) continue;
      const pf::Vec3 p = ball->body->gameObject().position();
      const pf::Vec2 v = ball->body->velocity();
      body->SetTransform({p.x, p.y}, 0);
      body->SetLinearVelocity({v.x, v.y});
    }
  }

  double Step(float dt) {
    const Clock::time_point t0 = Clock::now();
    const int n = SubSteps(world_, settings_, dt);
    for (int i = 0; i < n; ++i) world_.Step(dt / static_cast<float>(n), 8, 3);
    return Seconds(Clock::now() - t0);
  }

 private:
  std::uint16_t Bit(int layer) {
    auto [it, added] = bits_.emplace(layer, static_cast<int>(bits_.size()));
    if (it->second >= 16) {
      std::fprintf(stderr, "more than 16 layers in use: the bare world cannot filter them\n");
      std::exit(1);
    }
    return static_cast<std::uint16_t>(1u << it->second);
  }

  b2Filter FilterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = Bit(layer);
    filter.maskBits = 0;
    for (int other = 0; other < pf::kLayerCount; ++other)
      if (!settings_.GetIgnoreLayerCollision(layer, other) && bits_.count(other))
        filter.maskBits |= Bit(other);
    return filter;
  }

  void AddStatic(pf::Collider2D& c) {
    const pf::GameObject& object = c.gameObject();
    b2BodyDef def;
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape polygon;
    auto world = [&](pf::Vec2 p) {
      const pf::Vec3 w = object.TransformPoint({p.x, p.y, 0});
      return b2Vec2(w.x, w.y);
    };
    if (auto* box = dynamic_cast<pf::BoxCollider2D*>(&c)) {
      const pf::Vec2 h = box->size / 2, o = box->offset;
      b2Vec2 corners[4] = {world(o + pf::Vec2{-h.x, -h.y}), world(o + pf::Vec2{h.x, -h.y}),
                           world(o + pf::Vec2{h.x, h.y}), world(o + pf::Vec2{-h.x, h.y})};
      polygon.Set(corners, 4);
    } else if (auto* poly = dynamic_cast<pf::PolygonCollider2D*>(&c)) {
      std::vector<b2Vec2> points;
      for (pf::Vec2 p : poly->points) points.push_back(world(p + poly->offset));
      polygon.Set(points.data(), static_cast<int>(std::min<std::size_t>(points.size(), 8)));
    } else {
      world_.DestroyBody(body);
      return;
    }
    b2FixtureDef fixture;
    fixture.shape = &polygon;
    fixture.isSensor = c.isTrigger;
    fixture.restitution = c.bounciness;
    fixture.friction = c.friction;
    fixture.filter = FilterOf(object.layer());
    body->CreateFixture(&fixture);
    statics_.emplace_back(&c, body);
  }

  b2Body* AddBall(const LittleBall& ball) {
    const pf::GameObject& object = ball.body->gameObject();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {object.position().x, object.position().y};
    def.fixedRotation = ball.body->fixedRotation;
    def.gravityScale = ball.body->gravityScale;
    def.bullet = ball.body->bullet;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = ball.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.restitution = ball.collider->bounciness;
    fixture.friction = ball.collider->friction;
    fixture.filter = FilterOf(ball.collider->gameObject().layer());
    body->CreateFixture(&fixture);
    b2MassData mass{};
    mass.mass = ball.body->mass;
    body->SetMassData(&mass);
    return body;
  }

  b2World world_;
  pf::PhysicsSettings settings_;
  std::map<int, int> bits_;
  std::vector<std::pair<pf::Collider2D*, b2Body*>> statics_;
  std::vector<std::pair<LittleBall*, b2Body*>> balls_;
};

// The volley of n balls made by the ball controller, spread over the free
// field and launched at once.
std::vector<LittleBall*> Launch(int n, std::mt19937& random) {
  StaticData::PlayerBalls = n;
  VolleyController* loads = Single<VolleyController>::Instance();
  loads->LoadBalls();
  std::uniform_real_distribution<float> x(kLeft, kRight), y(kBottom, kTop), angle(20, 160);
  std::vector<LittleBall*> balls(loads->lstFireBall.begin(), loads->lstFireBall.end());
  for (LittleBall* ball : balls) {
    pf::Vec2 at;
    do at = {x(random), y(random)};
    while (InsideSolid(at) || InsideSolid(at + pf::Vec2{ball->radius, 0}) ||
           InsideSolid(at - pf::Vec2{ball->radius, 0}) ||
           InsideSolid(at + pf::Vec2{0, ball->radius}) ||
           InsideSolid(at - pf::Vec2{0, ball->radius}));
    ball->collider->SetEnabled(true);
    ball->gameObject().SetActive(true);
    ball->gameObject().SetPosition({at.x, at.y, 0});
    const float a = angle(random) * pf::kDegToRad;
    ball->Shoot(pf::Vec2{std::cos(a), std::sin(a)} * StaticData::launchForce);
  }
  return balls;
}

// Balls in flight now outside the field or inside a block.
int Escaped(const std::vector<LittleBall*>& balls) {
  int escaped = 0;
  for (const LittleBall* ball : balls) {
    if (!InFlight(*ball)) continue;
    const pf::Vec2 p = Position2(ball->body->gameObject());
    if (Outside(p) || InsideSolid(p)) ++escaped;
  }
  return escaped;
}

int CountInFlight(const std::vector<LittleBall*>& balls) {
  return static_cast<int>(
      std::count_if(balls.begin(), balls.end(), [](const LittleBall* b) { return InFlight(*b); }));
}

// A fresh game of its own (preference store in a new folder, the game
// scene, screens settled), with no drawing. Runs `play` on it.
template <class Play>
bool WithFreshGame(const pf::PhysicsSettings& settings, Play play) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bv_storm_XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  bool ok = false;
  {
    std::unique_ptr<pf::PrefStore> store = pf::PrefStore::Open(data);
    pf::InstallPrefs(store.get());
    {
      pf::Engine engine;
      engine.AddSystem(std::make_unique<pf::InputSystem>());
      engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
      auto* physics = engine.AddSystem(std::make_unique<pf::PhysicsSystem>(settings));
      engine.AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
      if (pf::LoadSceneFile("Scenes/Game", engine.scene())) {
        engine.Step(kFrame);
        Single<ControllerGameMain>::Instance()->ReGame();
        for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
        engine.SetCommitPrefsEachFrame(false);
        FillBoard();
        ok = play(engine, *physics);
      }
    }
    pf::InstallPrefs(nullptr);
  }
  std::filesystem::remove_all(data);
  return ok;
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// f() in a child process; its result comes back through a pipe. False when
// the child failed.
template <class Result, class F>
bool InChild(Result& out, F f) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(fds[0]);
    const Result r = f();
    std::fflush(stdout);
    _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(fds[1]);
  const bool got = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct StormResult {
  int balls = 0;
  double gameMedian = 0, gameP99 = 0, bareMedian = 0, bareP99 = 0;
  double ratioMedian = 0, ratioP99 = 0;
  double perBall = 0;  // median of the game's cost per step over the balls in flight then
  int inFlightEnd = 0;
  int escaped = 0;
  double peakMiB = 0;
};

StormResult RunStorm(int n, int steps, const pf::PhysicsSettings& settings) {
  StormResult result;
  result.balls = n;
  std::mt19937 random(static_cast<unsigned>(kSeed + n));
  WithFreshGame(settings, [&](pf::Engine& engine, pf::PhysicsSystem& physics) {
    std::vector<LittleBall*> balls = Launch(n, random);
    // Untimed: takes the balls in and launches them; the bare world starts from there.
    physics.FixedStep(pf::kFixedDeltaTime);
    BareWorld bare(settings, engine.scene(), balls);
    std::vector<double> game, plain, ratio, perBall;
    for (int i = 0; i < steps; ++i) {
      const int flying = CountInFlight(balls);
      if (flying == 0) break;
      // None lands while timed: the storm stays in flight, the ground throws
      // every ball back as a wall would.
      for (LittleBall* ball : balls) ball->firedOut = false;
      bare.Follow();
      const bool gameFirst = i % 2 == 0;  // neither always finds the caches warm
      double b = gameFirst ? 0 : bare.Step(pf::kFixedDeltaTime);
      const Clock::time_point t0 = Clock::now();
      physics.FixedStep(pf::kFixedDeltaTime);
      const double g = Seconds(Clock::now() - t0);
      if (gameFirst) b = bare.Step(pf::kFixedDeltaTime);
      game.push_back(g);
      plain.push_back(b);
      ratio.push_back(g / std::max(b, 1e-9));
      perBall.push_back(g / flying);
      result.escaped += Escaped(balls);
    }
    result.inFlightEnd = CountInFlight(balls);
    result.gameMedian = Percentile(game, 0.5);
    result.gameP99 = Percentile(game, 0.99);
    result.bareMedian = Percentile(plain, 0.5);
    result.bareP99 = Percentile(plain, 0.99);
    result.ratioMedian = Percentile(ratio, 0.5);
    result.ratioP99 = Percentile(ratio, 0.99);
    result.perBall = Percentile(perBall, 0.5);
    return true;
  });
  result.peakMiB = PeakMiB();
  return result;
}

// `turns` storms, the sizes in turn, each on a board filled anew and run
// until every ball has landed; the balls are checked after every step.
struct CheckResult {
  int turns = 0;
  long long checks = 0;
  int escaped = 0;
};

CheckResult CheckSize(int n, int turns, const pf::PhysicsSettings& settings) {
  CheckResult result;
  std::mt19937 random(static_cast<unsigned>(kSeed + n));
  WithFreshGame(settings, [&](pf::Engine&, pf::PhysicsSystem& physics) {
    for (int t = 0; t < turns; ++t, ++result.turns) {
      FillBoard();
      std::vector<LittleBall*> balls = Launch(n, random);
      for (int i = 0; i < kMaxTurnSteps; ++i) {
        physics.FixedStep(pf::kFixedDeltaTime);
        result.escaped += Escaped(balls);
        const int flying = CountInFlight(balls);
        result.checks += flying;
        if (i > 0 && flying == 0) break;
      }
      for (LittleBall* ball : balls) ball->body->Sleep();  // any still flying stop here
    }
    return true;
  });
  return result;
}

bool CheckTunnelling(int turns, const pf::PhysicsSettings& settings) {
  CheckResult all;
  bool ran = true;
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    const int share = turns / 4 + (static_cast<int>(i) < turns % 4 ? 1 : 0);
    CheckResult r;
    ran = InChild(r, [&] { return CheckSize(kSizes[i], share, settings); }) && ran;
    all.turns += r.turns;
    all.checks += r.checks;
    all.escaped += r.escaped;
  }
  std::printf(
      "tunnelling check: %d storms of %d, %d, %d and %d balls (in turn), %lld ball-steps"
      " checked: %d outside the field or inside a block%s\n",
      all.turns, kSizes[0], kSizes[1], kSizes[2], kSizes[3], all.checks, all.escaped,
      ran ? "" : "; a run failed");
  return ran && all.escaped == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = FindAssets(argv[0]);
  int steps = kDefaultSteps, turns = kDefaultTurns;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
    if (std::strcmp(argv[i], "--steps") == 0) steps = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--turns") == 0) turns = std::max(0, std::atoi(argv[i + 1]));
  }
  pf::SetAssetRoot(assets);
  pf::SetStderrLevel(pf::LogLevel::Error);
  pf::SeedRandom(kSeed);
  const pf::PhysicsSettings settings = pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{});

  bool ok = true;
  std::vector<StormResult> results;
  std::printf("storm at level %d, %d fixed steps per size (or until every ball landed)\n", kLevel,
              steps);
  for (int n : kSizes) {
    StormResult r;
    if (!InChild(r, [&] { return RunStorm(n, steps, settings); })) {
      std::printf("  %4d balls: the run failed\n", n);
      return 1;
    }
    results.push_back(r);
    std::printf(
        "  %4d balls: game physics median %.3f ms, p99 %.3f ms; bare Box2D median %.3f ms,"
        " p99 %.3f ms; ratio median %.2f (limit %.1f), p99 %.2f; %.2f us per ball in flight;"
        " %d in flight at the end; peak memory %.0f MiB\n",
        n, r.gameMedian * 1e3, r.gameP99 * 1e3, r.bareMedian * 1e3, r.bareP99 * 1e3, r.ratioMedian,
        kMaxRatio, r.ratioP99, r.perBall * 1e6, r.inFlightEnd, r.peakMiB);
    ok = ok && r.ratioMedian <= kMaxRatio && r.escaped == 0;
    if (r.escaped > 0)
      std::printf("  FAIL: %d balls outside the field or inside a block\n", r.escaped);
  }
  const double growth = results[3].perBall / std::max(results[1].perBall, 1e-12);
  std::printf("cost per ball in flight, 3000 against 300: %.2f (limit %.1f)\n", growth,
              kMaxPerBallGrowth);
  std::printf("peak memory with 3000 balls in flight: %.0f MiB (resident, whole process)\n",
              results[3].peakMiB);
  ok = ok && growth <= kMaxPerBallGrowth;
  if (turns > 0) ok = CheckTunnelling(turns, settings) && ok;
  return ok ? 0 : 1;
}

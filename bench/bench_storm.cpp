// A storm: 100, 300, 1000 and 3000 of the volley's own balls in flight at
// once on a board at level 300, each size in a fresh game. The balls are
// made by the ball controller as for a volley, spread over the free part of
// the field and launched at once, upward at random angles, with the launch
// force of a shot. Every fixed step is timed twice in the same program: the
// game's physics system (sync, sub-steps, write-back, contact reports and
// the game's reactions to them), and a bare Box2D world built once, before
// any timing, from the same bodies and shapes (the field's static shapes,
// the volley's balls and the extra balls that the items throw), stepped
// with the same sub-steps. Its upkeep is done between its steps and left out of its time:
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
// --turns storms in all (default 1000, a quarter at each size; the four
// sizes run at once, each in a process of its own).
//
// Usage: bench_storm [--assets DIR] [--steps N] [--turns N]. Exits non-zero
// when a ball left the field or got inside a block, when the median ratio
// of the two costs is above 1.1 at any size, or when the game's cost per
// ball at 3000 balls is above 1.5 times that at 300.
#include <box2d/b2_distance.h>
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
#include "common/bench_common.h"
#include "common/bench_game.h"
#include "core/static_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace {

using bench::Clock;
using bench::Seconds;

constexpr double kMaxRatio = 1.1;
constexpr double kMaxPerBallGrowth = 1.5;
constexpr int kSizes[] = {100, 300, 1000, 3000};
constexpr int kLevel = 300;
constexpr int kDefaultSteps = 150;
constexpr int kDefaultTurns = 1000;
constexpr int kMaxTurnSteps = 3000;
constexpr std::uint64_t kSeed = 300;
// The free part of the field, inside the walls and above the piece over the ground.
constexpr float kLeft = 0.6f, kRight = 7.4f, kBottom = 1.7f, kTop = 8.4f;
// The field a ball in flight must stay in: inside the walls, above the ground.
constexpr float kFieldLeft = 0.5f, kFieldRight = 7.5f, kFieldBottom = 0.5f, kFieldTop = 8.5f;

bool Outside(pf::Vec2 p) {
  return p.x < kFieldLeft || p.x > kFieldRight || p.y < kFieldBottom || p.y > kFieldTop;
}

pf::Vec2 Position2(const pf::GameObject& o) { return {o.position().x, o.position().y}; }

bool InFlight(const LittleBall& ball) {
  return ball.collider && ball.collider->simulated() && !ball.body->IsSleeping();
}

// How far p lies outside the fixture's shape (0 or less: inside).
float DistanceOutside(const b2Fixture& f, b2Vec2 p) {
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput input;
  input.proxyA.Set(f.GetShape(), 0);
  input.proxyB.Set(&point, 0);
  input.transformA = f.GetBody()->GetTransform();
  input.transformB.Set(p, 0);
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

// The game's bodies and shapes in a world of their own, made once.
class BareWorld {
 public:
  BareWorld(const pf::PhysicsSettings& settings, const pf::Scene& scene,
            const std::vector<LittleBall*>& balls)
      : world_({settings.gravity.x, settings.gravity.y}), settings_(settings) {
    world_.SetContinuousPhysics(settings.continuousCollision);
    std::vector<pf::Collider2D*> statics;
    for (pf::Collider2D* c : scene.FindObjectsOfType<pf::Collider2D>())
      if (c->simulated() && !c->attachedRigidbody()) statics.push_back(c);
    // Every layer gets its bit before any filter is made: a filter leaves
    // out the layers without one, and the balls would meet nothing.
    for (pf::Collider2D* c : statics) Bit(c->gameObject().layer());
    for (LittleBall* ball : balls) Bit(ball->collider->gameObject().layer());
    for (pf::Collider2D* c : statics) AddStatic(*c);
    for (LittleBall* ball : balls) balls_.emplace_back(ball, AddBall(*ball));
  }

  // On or inside one of its solid static shapes, within the 0.005 units by
  // which a ray cast of the physics system starts on a surface. The check
  // asks this copy of the field: a ray cast of the game's own world takes in
  // every change of every body first, which for each of thousands of balls
  // after every step would cost the square of the storm.
  bool InsideSolid(pf::Vec2 p) const {
    class Hits : public b2QueryCallback {
     public:
      explicit Hits(b2Vec2 at) : at_(at) {}
      bool ReportFixture(b2Fixture* f) override {
        inside = !f->IsSensor() && f->GetBody()->GetType() == b2_staticBody &&
                 DistanceOutside(*f, at_) <= b2_linearSlop;
        return !inside;
      }
      bool inside = false;

     private:
      b2Vec2 at_;
    };
    const b2Vec2 at(p.x, p.y), margin(b2_linearSlop, b2_linearSlop);
    Hits hits(at);
    b2AABB box;
    box.lowerBound = at - margin;
    box.upperBound = at + margin;
    world_.QueryAABB(&hits, box);
    return hits.inside;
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
    const int n = bench::SubSteps(world_, settings_, dt);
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

  // Every static shape of the field, the items' trigger circles included:
  // the game's worlds hold them and test the balls against them each step.
  void AddStatic(pf::Collider2D& c) {
    const bench::BareShape shape(c, {0, 0});
    if (!shape.get()) return;
    b2BodyDef def;
    b2Body* body = world_.CreateBody(&def);
    const b2FixtureDef fixture = bench::FixtureOf(c, shape, FilterOf(c.gameObject().layer()), 0);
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
    const bench::BareShape shape(*ball.collider, def.position);
    const b2FixtureDef fixture =
        bench::FixtureOf(*ball.collider, shape, FilterOf(ball.collider->gameObject().layer()), 1);
    body->CreateFixture(&fixture);
    // As the game's bodies: the shape's centre and spread of mass, scaled to
    // the body's mass. (b2MassData{} leaves its centre unset: b2Vec2's own
    // constructor does not clear it.)
    b2MassData mass;
    body->GetMassData(&mass);
    const float scale = mass.mass > 0 ? ball.body->mass / mass.mass : 0;
    mass.I *= scale;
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

// The field as the board stands now, in a world of its own for the checks:
// the physics system first takes in what changed.
std::unique_ptr<BareWorld> Field(const pf::PhysicsSettings& settings, const pf::Scene& scene) {
  pf::Physics2D::Raycast({0, 0}, {1, 0}, 0);
  return std::make_unique<BareWorld>(settings, scene, std::vector<LittleBall*>{});
}

// The volley of n balls made by the ball controller, spread over the free
// field and launched at once.
std::vector<LittleBall*> Launch(int n, std::mt19937& random, const BareWorld& field) {
  StaticData::PlayerBalls = n;
  VolleyController* loads = Single<VolleyController>::Instance();
  loads->LoadBalls();
  std::uniform_real_distribution<float> x(kLeft, kRight), y(kBottom, kTop), angle(20, 160);
  std::vector<LittleBall*> balls(loads->lstFireBall.begin(), loads->lstFireBall.end());
  for (LittleBall* ball : balls) {
    pf::Vec2 at;
    do at = {x(random), y(random)};
    while (field.InsideSolid(at) || field.InsideSolid(at + pf::Vec2{ball->radius, 0}) ||
           field.InsideSolid(at - pf::Vec2{ball->radius, 0}) ||
           field.InsideSolid(at + pf::Vec2{0, ball->radius}) ||
           field.InsideSolid(at - pf::Vec2{0, ball->radius}));
    ball->collider->SetEnabled(true);
    ball->gameObject().SetActive(true);
    ball->gameObject().SetPosition({at.x, at.y, 0});
    const float a = angle(random) * pf::kDegToRad;
    ball->Shoot(pf::Vec2{std::cos(a), std::sin(a)} * StaticData::launchForce);
  }
  return balls;
}

// The volley and the pool of extra balls that the extra-ball items throw:
// the bare world holds every body the game's may hold during the storm,
// each there only while the game's is in flight.
std::vector<LittleBall*> WithExtraBalls(std::vector<LittleBall*> balls) {
  for (pf::GameObject* extra : Single<VolleyController>::Get().lstAddBall)
    if (auto* ball = extra->GetComponent<LittleBall>(); ball && ball->body && ball->collider)
      balls.push_back(ball);
  return balls;
}

// Balls in flight now outside the field or inside a block; field follows the game's first.
int Escaped(const std::vector<LittleBall*>& balls, BareWorld& field) {
  field.Follow();
  int escaped = 0;
  for (const LittleBall* ball : balls) {
    if (!InFlight(*ball)) continue;
    const pf::Vec2 p = Position2(ball->body->gameObject());
    if (Outside(p) || field.InsideSolid(p)) ++escaped;
  }
  return escaped;
}

int CountInFlight(const std::vector<LittleBall*>& balls) {
  return static_cast<int>(
      std::count_if(balls.begin(), balls.end(), [](const LittleBall* b) { return InFlight(*b); }));
}

// A fresh game with the board filled and the store's commits left to the
// end (they are not physics). Runs `play` on it.
template <class Play>
bool WithFreshGame(const pf::PhysicsSettings& settings, Play play) {
  return bench::WithFreshGame(settings, [&](pf::Engine& engine, pf::PhysicsSystem& physics) {
    engine.SetCommitPrefsEachFrame(false);
    bench::FillBoard(kLevel);
    return play(engine, physics);
  });
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A child process running f(); Finish gives its result, which comes back
// through a pipe.
struct Child {
  pid_t pid = -1;
  int pipe = -1;
};

template <class Result, class F>
Child StartChild(F f) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (child == 0) {
    close(fds[0]);
    const Result r = f();
    std::fflush(stdout);
    _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  close(fds[1]);
  return {child, fds[0]};
}

// False when the child failed.
template <class Result>
bool FinishChild(const Child& child, Result& out) {
  if (child.pid < 0) return false;
  const bool got = read(child.pipe, &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(child.pipe);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class Result, class F>
bool InChild(Result& out, F f) {
  return FinishChild(StartChild<Result>(f), out);
}

struct StormResult {
  int balls = 0;
  bench::Spread game, bare, ratio;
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
    std::unique_ptr<BareWorld> field = Field(settings, engine.scene());
    std::vector<LittleBall*> balls = Launch(n, random, *field);
    // Untimed: takes the balls in and launches them; the bare world starts from there.
    physics.FixedStep(pf::kFixedDeltaTime);
    BareWorld bare(settings, engine.scene(), WithExtraBalls(balls));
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
      result.escaped += Escaped(balls, *field);
    }
    result.inFlightEnd = CountInFlight(balls);
    result.game = bench::SpreadOf(game);
    result.bare = bench::SpreadOf(plain);
    result.ratio = bench::SpreadOf(ratio);
    result.perBall = bench::Percentile(perBall, 0.5);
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
  WithFreshGame(settings, [&](pf::Engine& engine, pf::PhysicsSystem& physics) {
    for (int t = 0; t < turns; ++t, ++result.turns) {
      bench::FillBoard(kLevel);
      std::unique_ptr<BareWorld> field = Field(settings, engine.scene());
      std::vector<LittleBall*> balls = Launch(n, random, *field);
      for (int i = 0; i < kMaxTurnSteps; ++i) {
        physics.FixedStep(pf::kFixedDeltaTime);
        result.escaped += Escaped(balls, *field);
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
  // The sizes at once, each in its own process: the check is long.
  std::vector<Child> children;
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    const int share = turns / 4 + (static_cast<int>(i) < turns % 4 ? 1 : 0);
    children.push_back(
        StartChild<CheckResult>([&] { return CheckSize(kSizes[i], share, settings); }));
  }
  for (const Child& child : children) {
    CheckResult r;
    ran = FinishChild(child, r) && ran;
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
  std::filesystem::path assets = bench::FindAssets(argv[0]);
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
        n, r.game.median * 1e3, r.game.p99 * 1e3, r.bare.median * 1e3, r.bare.p99 * 1e3,
        r.ratio.median, kMaxRatio, r.ratio.p99, r.perBall * 1e6, r.inFlightEnd, r.peakMiB);
    ok = ok && r.ratio.median <= kMaxRatio && r.escaped == 0;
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

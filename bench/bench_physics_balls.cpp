// 1000 balls flying for 1000 fixed steps through a walled field of 7 x 8 boxes,
// once as scene objects through the physics system (sync, step, write-back,
// contact reports) and once as a bare Box2D world with the same bodies and
// shapes, interleaved over several rounds. The boxes stand 1.5 units apart so
// that the balls fly between them rather than stick in the gaps.
// Usage: bench_physics_balls [rounds]. Exits non-zero when ours is over 1.3x
// the bare cost.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace {

using Clock = std::chrono::steady_clock;

// Compared with the ratio of the two medians over the rounds, not with each round, so one slow
// round does not fail the run.
constexpr double kMaxRatio = 1.3;
constexpr int kBalls = 1000;
constexpr int kSteps = 1000;
constexpr int kColumns = 7;
constexpr int kRows = 8;
// Boxes of 0.9 at a pitch of 1.5 leave gaps of 0.6, three times a ball's diameter of 0.2.
constexpr float kPitch = 1.5f;
constexpr float kBoxSize = 0.9f;
constexpr float kWallThickness = 0.5f;
constexpr float kRadius = 0.1f;
// Serves as the scene layer in RunOurs and as a bit index in RunBare's 16-bit collision filter, so
// it must stay below 16.
constexpr int kBallLayer = 8;
// The field runs from 0 to 10.5 across and from 0 to 12 up, with its corner at the origin.
constexpr float kWidth = kColumns * kPitch;
constexpr float kHeight = kRows * kPitch;
constexpr float kPi = 3.14159265358979f;

// The centre and the full size of a box. RunBare halves the size, because Box2D takes half
// extents.
struct Box {
  float x, y, width, height;
};

struct BallStart {
  float x, y, vx, vy;
};

// Gives 56 cells and then 4 walls. Each cell is centred in its square of the grid: the first one
// has its centre at (0.75, 0.75) and covers 0.3 to 1.2 on both axes.
std::vector<Box> FieldBoxes() {
  std::vector<Box> boxes;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      boxes.push_back({(static_cast<float>(column) + 0.5f) * kPitch,
                       (static_cast<float>(row) + 0.5f) * kPitch, kBoxSize, kBoxSize});
  // The walls lie outside the field with their inner faces on its edges, and reach one thickness
  // past each end so that they overlap at the corners. The left one is centred at x = -0.25 and
  // covers -0.5 to 0.
  float t = kWallThickness;
  boxes.push_back({-t / 2, kHeight / 2, t, kHeight + 2 * t});
  boxes.push_back({kWidth + t / 2, kHeight / 2, t, kHeight + 2 * t});
  boxes.push_back({kWidth / 2, -t / 2, kWidth + 2 * t, t});
  boxes.push_back({kWidth / 2, kHeight + t / 2, kWidth + 2 * t, t});
  return boxes;
}

// On the lanes between box columns, in every direction, 3 to 8 units/s.
std::vector<BallStart> BallStarts() {
  // The fixed seed gives every run of the program the same balls, and main hands the one list to
  // both sides.
  std::mt19937 random(20240611);
  // Lanes 1 to 6 give x = 1.5 to 9.0. Lane 1 runs between a box edge at 1.2 and the next at 1.8,
  // so a ball of radius 0.1 starts clear of the boxes at any height.
  std::uniform_int_distribution<int> lane(1, kColumns - 1);
  // The margin of 0.2 is twice the radius, so no ball starts inside the floor or the ceiling.
  std::uniform_real_distribution<float> height(0.2f, kHeight - 0.2f);
  std::uniform_real_distribution<float> angle(0, 2 * kPi);
  std::uniform_real_distribution<float> speed(3, 8);
  std::vector<BallStart> balls;
  for (int i = 0; i < kBalls; ++i) {
    float a = angle(random), s = speed(random);
    balls.push_back({static_cast<float>(lane(random)) * kPitch, height(random), std::cos(a) * s,
                     std::sin(a) * s});
  }
  return balls;
}

// The outcome of one side in one round. Only the stepping counts towards the seconds; building the
// world does not.
struct Run {
  double seconds = 0;
  int escaped = 0;  // balls found outside the field at the end
};

// Tests a ball's centre, not its rim: a ball pressed a little into a wall still counts as inside,
// and one on the edge line does too.
bool Outside(float x, float y) { return x < 0 || x > kWidth || y < 0 || y > kHeight; }

// Builds a new engine on each call, so every round starts from the same positions and velocities.
// The shapes, the ball properties and the order of creation must match RunBare, or the ratio
// compares different work.
Run RunOurs(const std::vector<Box>& boxes, const std::vector<BallStart>& starts) {
  pf::Engine engine;
  pf::PhysicsSettings settings;
  // Balls pass through each other, as the mask bits in RunBare arrange for the bare world. With
  // 1000 balls, contacts between them would otherwise be part of the cost.
  settings.IgnoreLayerCollision(kBallLayer, kBallLayer);
  auto* physics = engine.AddSystem(std::make_unique<pf::PhysicsSystem>(settings));
  pf::Scene& scene = engine.scene();
  pf::GameObject* field = scene.CreateObject("field");
  for (const Box& b : boxes) {
    pf::GameObject* cell = scene.CreateObject("cell", field);
    cell->SetPosition({b.x, b.y, 0});
    // The cells get a collider but no Rigidbody2D; their counterparts in RunBare are static
    // bodies.
    cell->AddComponent<pf::BoxCollider2D>()->size = {b.width, b.height};
  }
  pf::GameObject* holder = scene.CreateObject("BallBox");
  std::vector<pf::GameObject*> balls;
  for (const BallStart& s : starts) {
    pf::GameObject* ball = scene.CreateObject("ball", holder);
    ball->SetLayer(kBallLayer);
    ball->SetPosition({s.x, s.y, 0});
    auto* body = ball->AddComponent<pf::Rigidbody2D>();
    body->gravityScale = 0;
    auto* circle = ball->AddComponent<pf::CircleCollider2D>();
    circle->radius = kRadius;
    circle->bounciness = 1;
    circle->friction = 0;
    body->SetVelocity({s.vx, s.vy});
    balls.push_back(ball);
  }
  physics->Raycast({-1, -1}, {1, 0}, 0.1f);  // a query takes the new colliders in, untimed
  auto start = Clock::now();
  // Steps the physics system directly rather than through the engine's frame, so no other frame
  // work enters the time.
  for (int i = 0; i < kSteps; ++i) physics->FixedStep(pf::kFixedDeltaTime);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (pf::GameObject* ball : balls) run.escaped += Outside(ball->position().x, ball->position().y);
  return run;
}

// The reference cost: the same boxes and balls handed straight to Box2D, with no scene objects to
// keep in step.
Run RunBare(const std::vector<Box>& boxes, const std::vector<BallStart>& starts) {
  // Gravity moves nothing here: the boxes are static and the balls have a gravity scale of 0.
  b2World world({0, -9.81f});
  for (const Box& b : boxes) {
    // A body definition is static unless told otherwise, so the boxes need no type, and their
    // density of 0 does no harm.
    b2BodyDef def;
    def.position = {b.x, b.y};
    b2PolygonShape shape;
    shape.SetAsBox(b.width / 2, b.height / 2);
    world.CreateBody(&def)->CreateFixture(&shape, 0);
  }
  std::vector<b2Body*> balls;
  for (const BallStart& s : starts) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {s.x, s.y};
    def.linearVelocity = {s.vx, s.vy};
    def.gravityScale = 0;
    b2CircleShape shape;
    shape.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // Box2D derives the mass from density times area: the area is about 0.0314, so the density
    // comes to about 31.8.
    fixture.density = 1 / (kPi * kRadius * kRadius);  // a mass of 1
    fixture.friction = 0;
    fixture.restitution = 1;
    // The ball's category is bit 8 and its mask is every bit but that one. The boxes keep Box2D's
    // default filter, category 1 and a full mask, so balls meet boxes but not balls.
    fixture.filter.categoryBits = 1u << kBallLayer;
    fixture.filter.maskBits = static_cast<uint16>(~(1u << kBallLayer));
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&fixture);
    balls.push_back(body);
  }
  auto start = Clock::now();
  // 8 velocity and 3 position iterations per step. These set much of the solver's cost, so
  // changing them changes what ours is measured against.
  for (int i = 0; i < kSteps; ++i) world.Step(pf::kFixedDeltaTime, 8, 3);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (b2Body* ball : balls) run.escaped += Outside(ball->GetPosition().x, ball->GetPosition().y);
  return run;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; an even count gives
// the mean of the middle two.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 1, so the medians have at least one
  // value.
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<Box> boxes = FieldBoxes();
  std::vector<BallStart> starts = BallStarts();
  std::vector<double> ours, bare;
  int escaped = 0;
  for (int r = 0; r < rounds; ++r) {
    // Alternate who goes first, so that neither always finds a warm cache.
    Run a, b;
    if (r % 2 == 0) {
      a = RunOurs(boxes, starts);
      b = RunBare(boxes, starts);
    } else {
      b = RunBare(boxes, starts);
      a = RunOurs(boxes, starts);
    }
    ours.push_back(a.seconds);
    bare.push_back(b.seconds);
    // Adds up both sides over all rounds, so one ball that gets out in either world fails the run.
    escaped += a.escaped + b.escaped;
    std::printf("round %d: ours %.1f ms, bare Box2D %.1f ms\n", r + 1, a.seconds * 1e3,
                b.seconds * 1e3);
  }
  double ourMedian = Median(ours), bareMedian = Median(bare);
  double ratio = ourMedian / bareMedian;
  std::printf("%d balls, %zu boxes, %d steps: median ours %.1f ms, bare %.1f ms, ratio %.3f\n",
              kBalls, boxes.size(), kSteps, ourMedian * 1e3, bareMedian * 1e3, ratio);
  // Comes before the ratio: once balls have left the field, the times no longer describe the
  // intended work.
  if (escaped > 0) {
    std::printf("FAIL: %d balls left the field\n", escaped);
    return 1;
  }
  if (ratio > kMaxRatio) {
    std::printf("FAIL: ratio above %.2f\n", kMaxRatio);
    return 1;
  }
  return 0;
}

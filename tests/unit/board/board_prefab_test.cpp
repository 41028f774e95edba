/*
 * Checks the game's own board prefab: its tables and visuals, the balance of its draw weights, and
 * the colliders that close the field. The fixture supplies the board with its log, physics and
 * scene root. Tests that cast rays place their cells first, then call Settle, and only then ask
 * the physics.
 */
#include <gtest/gtest.h>

#include "unit/board/board_prefab_env.h"

namespace {

// One bit per layer: a ray cast with kPreviewMask can meet layers 9 and 10, so it passes the strip
// on layer 11 and the ground on layer 12.
constexpr std::uint32_t kPreviewMask = (1u << 9) | (1u << 10);
constexpr std::uint32_t kGroundMask = 1u << 12;

class GameBoard : public board_test::BoardPrefabTest {};

// Returns -1 for a kind the band has no entry for, so a check against 0 also proves that the kind
// has a row.
std::int32_t WeightOf(const LevelBand& band, BlockType type) {
  for (auto [kind, weight] : band.weights)
    if (kind == type) return weight;
  return -1;
}

}  // namespace

TEST_F(GameBoard, ReadsItsTablesWithoutErrorAndHasAVisualForEveryKind) {
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, "")) << log.lines().front().text;
  EXPECT_GE(board->dicType.size(), 3u);
  EXPECT_FALSE(board->dicLevelLife.empty());
  for (BlockType type :
       {BlockType::block, BlockType::blockLeft, BlockType::blockUp, BlockType::blockRight,
        BlockType::blockDown, BlockType::littleBallAdd, BlockType::Money, BlockType::DX,
        BlockType::DY, BlockType::Random, BlockType::AD})
    EXPECT_NE(At(0, 0).VisualOf(type), nullptr) << static_cast<int>(type);
  EXPECT_EQ(At(0, 0).VisualOf(BlockType::Default), nullptr);
  EXPECT_GE(board->CubeColor.size(), 6u);
  EXPECT_EQ(board->ColorLevel, 10);
  EXPECT_EQ(board->lstGameTemp.size(), 20u);
}

TEST_F(GameBoard, HasNoWeightForThePlacedKindsAndACoinInAboutEverySecondRow) {
  for (const LevelBand& band : board->dicType) {
    SCOPED_TRACE(band.level);
    EXPECT_EQ(WeightOf(band, BlockType::littleBallAdd), 0);
    EXPECT_EQ(WeightOf(band, BlockType::Random), 0);
    EXPECT_EQ(WeightOf(band, BlockType::AD), 0);
    const double total = board->GetLeveldicCount(band.level);
    // Fatal on failure, because total is the divisor of the next step.
    ASSERT_GE(total, 1);
    // Six drawn cells per row: P(no coin) = (1 - p)^6 near one half.
    const double p = WeightOf(band, BlockType::Money) / total;
    // The tolerance admits p from about 0.077 to 0.149; p = 0.11, for instance, gives 0.89^6,
    // about 0.497.
    EXPECT_NEAR(std::pow(1 - p, 6), 0.5, 0.12);
  }
  // Rows fill up and triangles come in as the levels rise.
  const LevelBand& first = board->dicType.back();
  const LevelBand& last = board->dicType.front();
  // The weight of blockLeft times 4 stands for the four triangle directions together.
  EXPECT_LT(WeightOf(first, BlockType::block),
            WeightOf(last, BlockType::block) + WeightOf(last, BlockType::blockLeft) * 4);
  EXPECT_EQ(WeightOf(first, BlockType::blockLeft), 0);
  EXPECT_GT(WeightOf(last, BlockType::blockLeft), 0);
  EXPECT_GT(WeightOf(last, BlockType::DX), 0);
}

TEST_F(GameBoard, ClosesAFieldSevenWideAndEightHighOnThePreviewLayers) {
  Settle();
  // Cells are one unit wide with centres at x 1 to 7 and y 1 to 8, so the field spans 0.5 to 7.5
  // and 0.5 to 8.5, with its middle here.
  const pf::Vec2 middle{4, 4.5f};
  auto wall = [&](pf::Vec2 direction) {
    auto hit = physics->Raycast(middle, direction, 20, kPreviewMask);
    EXPECT_TRUE(hit.has_value());
    return hit ? hit->point : pf::Vec2{};
  };
  EXPECT_NEAR(wall({-1, 0}).x, 0.5f, 1e-3);
  EXPECT_NEAR(wall({1, 0}).x, 7.5f, 1e-3);
  EXPECT_NEAR(wall({0, 1}).y, 8.5f, 1e-3);
  for (const char* name : {"eageLeft", "eageRight", "eageTop"})
    EXPECT_EQ(root->Find(name)->GetComponent<LittleBlock>()->MBlockType(), BlockType::eage);
}

TEST_F(GameBoard, HasTheGroundTopAtTheLaunchLineLessTheRadiusAndTheStripAboveIt) {
  Settle();
  auto ground = physics->Raycast({4, 3}, {0, -1}, 20, kGroundMask);
  ASSERT_TRUE(ground.has_value());
  EXPECT_NEAR(ground->point.y, 0.51f, 1e-3);
  EXPECT_EQ(root->Find("bottom")->GetComponent<LittleBlock>()->MBlockType(), BlockType::bottom);
  auto strip = physics->Raycast({4, 0.6f}, {0, 1}, 20, 1u << 11);
  ASSERT_TRUE(strip.has_value());
  EXPECT_TRUE(strip->collider->isTrigger);
  EXPECT_EQ(strip->collider->gameObject().parent()->GetComponent<LittleBlock>()->MBlockType(),
            BlockType::bottomUp);
  // Above a ball of radius 0.25 resting on the launch line.
  EXPECT_GT(strip->point.y, 0.51f + 0.5f);
  EXPECT_LT(strip->point.y, 1.5f);
}

TEST_F(GameBoard, BlocksStopThePreviewAndItemsDoNot) {
  Put(3, 4, BlockType::blockUp, 5);
  Put(3, 2, BlockType::Money, 1);
  Put(3, 3, BlockType::DX, 1);
  Settle();
  // The ray climbs column 3, through the coin at y 3 and the DX item at y 4. If either had a
  // collider on the preview layers, the hit would come below the block's cell.
  auto hit = physics->Raycast({4, 1.5f}, {0, 1}, 20, kPreviewMask);
  ASSERT_TRUE(hit.has_value());
  // The upper-left triangle's long side crosses the cell's middle.
  EXPECT_NEAR(hit->point.y, 5.0f, 1e-3);
  // The collider belongs to the visual, a child of the cell, hence the step up to the parent.
  EXPECT_EQ(hit->collider->gameObject().parent(), &At(3, 4).gameObject());
}

TEST_F(GameBoard, PutsCellXYAtOnePlusXOnePlusY) {
  EXPECT_EQ(At(0, 0).gameObject().position(), (pf::Vec3{1, 1, 0}));
  EXPECT_EQ(At(6, 7).gameObject().position(), (pf::Vec3{7, 8, 0}));
}

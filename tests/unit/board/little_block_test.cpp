/*
 * Checks what one cell does when a ball touches it or when its life or kind changes: the number
 * and colour shown, the sounds, the blast beam, the bookings for the turn and the hub's events. A
 * touch is played by calling mOnCollision directly with a bare object, so no physics has to run.
 * The cells sit on a full board with the game's visuals and sound bank, so effects on neighbours
 * and on the board's lists can be read as well. The last tests cover the bouncer's random force
 * and the board's colour mixing.
 */
#include "board/little_block.h"

#include <gtest/gtest.h>

#include "core/controller_message.h"
#include "platform/audio.h"
#include "platform/prefab.h"
#include "sound/controller_sound.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

// A board with every kind's visual and the game's sound bank on the silent device.
class Cell : public BoardTest {
 protected:
  void SetUp() override {
    audio = engine().AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
    sound = scene().Add(pf::BuildPrefab("Game/Sound"))->GetComponent<ControllerSound>();
    sound->LoadFile();
    BuildBoard(board_test::kEmptyRows);
  }
  bool Sounding(const ControllerSound::Clip& clip) { return sound->SourceOf(clip)->isPlaying(); }
  // Goes by the cell's present kind, so call it only while the cell has a visual; a cell that has
  // become Default offers no picture to look up.
  pf::SpriteRenderer* Picture(LittleBlock& cell) {
    return cell.VisualOf(cell.MBlockType())->GetComponentInChildren<pf::SpriteRenderer>(true);
  }
  // Works for DX and DY, whose visuals have an "effect" child. After a change of kind it answers
  // with the new kind's beam, so keep the pointer if the old one is needed.
  pf::SpriteRenderer* Beam(LittleBlock& cell) {
    return cell.VisualOf(cell.MBlockType())->Find("effect")->GetComponent<pf::SpriteRenderer>();
  }

  pf::AudioSystem* audio = nullptr;
  ControllerSound* sound = nullptr;
  pf::GameObject ball{"ball"};  // what touches the cells of these tests
};

struct CoinListener {
  // Amounts are added up, so a coin announced twice would show as a total of 2.
  void Coin(pf::Vec3 at, int amount) {
    position = at;
    total += amount;
  }
  pf::Vec3 position;
  int total = 0;
};

// What the hub says of breaks and blasts, in order.
struct BoardEventListener {
  void Broken(pf::Vec3 at) { said.push_back("broken at " + Where(at)); }
  void Blast(pf::Vec3 at, BlockType kind) {
    said.push_back(std::string(kind == BlockType::DX ? "row" : "column") + " blast at " +
                   Where(at));
  }
  // Cells sit at whole world coordinates, so cutting off the fraction loses nothing.
  static std::string Where(pf::Vec3 at) {
    return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
  }
  std::vector<std::string> said;
};

}  // namespace

TEST_F(Cell, ABlockTouchedLosesOneLifeAndShowsTheNewNumberAndColour) {
  Put(2, 3, BlockType::block, 15);
  At(2, 3).mOnCollision(&ball);
  EXPECT_EQ(At(2, 3).Life(), 14);
  EXPECT_EQ(At(2, 3).TxtMesh()->text, "14");
  EXPECT_TRUE(Sounding(sound->ball));
  // The colour must follow the life after the hit, 14, and not the 15 before it.
  EXPECT_EQ(Picture(At(2, 3))->color, board->ColorForLife(14));
}

TEST_F(Cell, ABlockWithLifeOneTouchedOnceBreaks) {
  StaticData::Level = 2;
  Put(2, 3, BlockType::blockRight, 1);
  // Visual and text are fetched before the touch, so the checks below look at the very objects
  // that were showing, whatever the emptied cell would answer.
  pf::GameObject* visual = At(2, 3).VisualOf(BlockType::blockRight);
  pf::TextMesh* text = At(2, 3).TxtMesh();
  At(2, 3).mOnCollision(&ball);
  EXPECT_EQ(At(2, 3).MBlockType(), BlockType::Default);
  EXPECT_EQ(At(2, 3).Life(), 0);
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(visual->activeSelf());
  EXPECT_TRUE(Sounding(sound->block));
  // Effect 1 and not 0 is the first one used on a fresh board.
  EXPECT_TRUE(board->lstGameTemp[1]->activeSelf());
  EXPECT_EQ(board->lstGameTemp[1]->position(), At(2, 3).gameObject().position());
}

TEST_F(Cell, ABlockGivenLifeZeroBreaksAtOnceWithSoundAndEffect) {
  // Put sets the kind before the life, so SetLife(0) meets a block and breaks it without any
  // touch.
  Put(0, 0, BlockType::blockLeft, 0);
  EXPECT_EQ(At(0, 0).MBlockType(), BlockType::Default);
  EXPECT_TRUE(Sounding(sound->block));
  EXPECT_TRUE(board->lstGameTemp[1]->activeSelf());
}

TEST_F(Cell, ScalesTheNumberEvenlyByItsDigitsSmallerOnTriangles) {
  struct Case {
    BlockType type;
    int life;
    pf::Vec3 scale;
  };
  // Squares keep full size up to three digits, triangles only up to two: 100 on a square stays at
  // 1.5 while 999 on a triangle drops to 1.0. The z scale stays at 1.5 throughout.
  const Case cases[] = {
      {BlockType::block, 1, {1.5f, 1.5f, 1.5f}},
      {BlockType::block, 99, {1.5f, 1.5f, 1.5f}},
      {BlockType::block, 100, {1.5f, 1.5f, 1.5f}},
      {BlockType::block, 1000, {1.2f, 1.2f, 1.5f}},
      {BlockType::block, 99999, {1.0f, 1.0f, 1.5f}},
      {BlockType::blockUp, 99, {1.5f, 1.5f, 1.5f}},
      {BlockType::blockUp, 999, {1.0f, 1.0f, 1.5f}},
      {BlockType::blockUp, 1000, {0.8f, 0.8f, 1.5f}},
      {BlockType::blockDown, 10000, {0.6f, 0.6f, 1.5f}},
  };
  for (const Case& c : cases) {
    Put(1, 1, c.type, c.life);
    EXPECT_EQ(At(1, 1).TxtMesh()->text, std::to_string(c.life));
    EXPECT_EQ(At(1, 1).TxtMesh()->gameObject().localScale(), c.scale)
        << static_cast<int>(c.type) << " life " << c.life;
  }
  // Four digits set the scale to 1.2 first, a value that differs from full size, so an unchanged
  // scale can be told from a reset one.
  Put(1, 1, BlockType::block, 1000);
  At(1, 1).SetLife(100000);  // beyond the table: the scale stays
  EXPECT_EQ(At(1, 1).TxtMesh()->text, "100000");
  EXPECT_EQ(At(1, 1).TxtMesh()->gameObject().localScale(), (pf::Vec3{1.2f, 1.2f, 1.5f}));
}

TEST_F(Cell, ItemsShowNoNumber) {
  Put(3, 3, BlockType::block, 5);
  Put(3, 3, BlockType::Default, 5);
  // An empty cell keeps the display it found last, and clears it.
  ASSERT_NE(At(3, 3).TxtMesh(), nullptr);
  EXPECT_EQ(At(3, 3).TxtMesh()->text, "");
  Put(3, 3, BlockType::Money, 5);
  // The coin's visual has no text, so code that asks an item for its display must be ready for
  // null.
  EXPECT_EQ(At(3, 3).TxtMesh(), nullptr);
}

TEST_F(Cell, SettingTheKindItHasChangesNothing) {
  Put(4, 4, BlockType::DX, 2);
  At(4, 4).mOnCollision(&ball);  // starts the beam flash
  At(4, 4).SetMBlockType(BlockType::DX);
  EXPECT_TRUE(At(4, 4).VisualOf(BlockType::DX)->activeSelf());
  // Ten steps of 0.05 make half a second, long enough for the beam to fade out by itself.
  for (int i = 0; i < 10; ++i) engine().Step(0.05);
  EXPECT_EQ(Beam(At(4, 4))->color.a, 0.0f);  // the sweep ran to its end
}

TEST_F(Cell, ABlastsBeamLiesAcrossTheWholeBoardAndFlashesAtEveryTouch) {
  Put(5, 2, BlockType::DX, 3);
  Put(1, 6, BlockType::DY, 3);
  pf::GameObject* rowBeam = At(5, 2).VisualOf(BlockType::DX)->Find("effect");
  pf::GameObject* columnBeam = At(1, 6).VisualOf(BlockType::DY)->Find("effect");
  // Cell (5, 2) stands at world x 6, so an offset of -2 centres its beam on x 4. Cell (1, 6)
  // stands at y 7, and the same offset centres its beam on y 5, which is row 4.
  EXPECT_EQ(rowBeam->localPosition(), (pf::Vec3{-2, 0, 0}));
  EXPECT_EQ(rowBeam->position().x, 4.0f);  // the middle column
  EXPECT_EQ(columnBeam->localPosition(), (pf::Vec3{0, -2, 0}));
  At(5, 2).mOnCollision(&ball);
  EXPECT_FLOAT_EQ(Beam(At(5, 2))->color.a, 0.8f);
  EXPECT_TRUE(Sounding(sound->destroy));
  for (int i = 0; i < 10; ++i) engine().Step(0.05);
  EXPECT_EQ(Beam(At(5, 2))->color.a, 0.0f);
  // The item stays in its cell after a touch, so a later touch must light the faded beam to its
  // full 0.8 again.
  At(5, 2).mOnCollision(&ball);
  EXPECT_FLOAT_EQ(Beam(At(5, 2))->color.a, 0.8f);
}

// A beam left lit would show on the next row blast the cell becomes.
TEST_F(Cell, AChangeOfKindEndsAPendingSweepDarkAndWhole) {
  Put(5, 2, BlockType::DX, 3);
  At(5, 2).mOnCollision(&ball);
  engine().Step(0.02);
  // Taken before the change of kind, because Beam would afterwards return the column's beam. The
  // short step before it leaves the sweep under way, so colour, size and place all have to be put
  // back.
  pf::SpriteRenderer* beam = Beam(At(5, 2));
  At(5, 2).SetMBlockType(BlockType::DY);
  EXPECT_EQ(beam->color.a, 0.0f);
  EXPECT_EQ(beam->gameObject().localScale(), (pf::Vec3{1, 1, 1}));
  EXPECT_EQ(beam->gameObject().localPosition(), (pf::Vec3{-2, 0, 0}));
}

TEST_F(Cell, AColumnBlastTouchedCountsItsColumnDown) {
  Put(1, 6, BlockType::DY, 3);
  Put(1, 0, BlockType::block, 2);
  At(1, 6).mOnCollision(&ball);
  EXPECT_EQ(At(1, 0).Life(), 1);
  EXPECT_EQ(At(1, 6).MBlockType(), BlockType::DY);
  // The touched item is only noted here; it keeps its kind until the next board step empties the
  // cell.
  EXPECT_EQ(board->lstClear, (std::vector<pf::Vec2>{{1, 6}}));
}

TEST_F(Cell, ACoinItemBooksOneCoinForTheTurnAndFliesTheCoin) {
  CoinListener listener;
  auto* hub = SceneController<ControllerMessage>();
  hub->OnMoneyA.Subscribe(&listener, &CoinListener::Coin);
  const int money = record->Money();
  Put(6, 1, BlockType::Money, 4);
  At(6, 1).mOnCollision(&ball);
  // One item is worth one coin; its life of 4 plays no part.
  EXPECT_EQ(record->MoneyTemp, 1);
  EXPECT_EQ(record->Money(), money);  // booked only at the level step
  EXPECT_EQ(listener.total, 1);
  EXPECT_EQ(listener.position, (pf::Vec3{7, 2, 0}));
  EXPECT_EQ(At(6, 1).MBlockType(), BlockType::Default);
  EXPECT_TRUE(Sounding(sound->coin));
  hub->OnMoneyA.Unsubscribe(&listener, &CoinListener::Coin);
}

TEST_F(Cell, TheHubHearsEachBlastAndEachBreakItCausesButNoPlainHit) {
  BoardEventListener listener;
  auto* hub = Single<ControllerMessage>::Instance();
  hub->OnBlockBroken.Subscribe(&listener, &BoardEventListener::Broken);
  hub->OnBlast.Subscribe(&listener, &BoardEventListener::Blast);
  Put(0, 4, BlockType::block, 1);
  Put(2, 4, BlockType::blockUp, 2);
  Put(5, 4, BlockType::DX, 3);
  Put(5, 1, BlockType::DY, 3);
  At(2, 4).mOnCollision(&ball);  // 2 -> 1: no break
  At(5, 4).mOnCollision(&ball);  // the row: both blocks break
  At(5, 1).mOnCollision(&ball);  // the column holds no block
  // Cell (x, y) sits at world (x + 1, y + 1).
  EXPECT_EQ(listener.said, (std::vector<std::string>{"row blast at 6,5", "broken at 1,5",
                                                     "broken at 3,5", "column blast at 6,2"}));
  hub->OnBlockBroken.Unsubscribe(&listener, &BoardEventListener::Broken);
  hub->OnBlast.Unsubscribe(&listener, &BoardEventListener::Blast);
}

TEST_F(Cell, AnExtraBallItemBooksOneBallForTheTurn) {
  Put(0, 5, BlockType::littleBallAdd, 4);
  At(0, 5).mOnCollision(&ball);
  EXPECT_EQ(ControllerData::PlayerBallsTemp, 1);
  EXPECT_EQ(At(0, 5).MBlockType(), BlockType::Default);
  EXPECT_TRUE(Sounding(sound->ballAdd));
}

TEST_F(Cell, EmptyCellsAndDeclaredKindsDoNothing) {
  // Apart from Default these kinds have no row in the level table of this test, so the loop also
  // shows that a cell accepts a kind without a visual.
  for (BlockType type : {BlockType::Default, BlockType::eage2, BlockType::bottoma,
                         BlockType::bottomUpd, BlockType::ADd}) {
    Put(2, 2, type, 3);
    At(2, 2).mOnCollision(&ball);
    EXPECT_EQ(At(2, 2).MBlockType(), type);
    EXPECT_EQ(At(2, 2).Life(), 3);
  }
  EXPECT_TRUE(audio->PlayingClipNames().empty());
}

TEST_F(Cell, EveryChangeOfLifeWithdrawsTheStallBreakerRequest) {
  StaticData::CreateRandomCube = true;
  // A date long past, so the match with pf::Now below can only come from SetLife.
  StaticData::LastTimes = {2000, 1, 1};
  At(3, 3).SetLife(4);
  EXPECT_FALSE(StaticData::CreateRandomCube);
  EXPECT_EQ(StaticData::LastTimes, pf::Now());
}

TEST_F(Cell, TheRandomBouncerThrowsUpwardAtMostFortyFiveDegreesFromVertical) {
  // The direction is random, so the limits are tried on many draws. Within 45 degrees of vertical
  // means that |x| is at most y; at the limit both are about 565.7 for a length of 800. The small
  // margins allow for rounding.
  for (int i = 0; i < 200; ++i) {
    const pf::Vec2 force = LittleBlock::RandomEscape();
    EXPECT_NEAR(force.Length(), 800.0f, 0.01f);
    EXPECT_GT(force.y, 0);
    EXPECT_LE(std::abs(force.x), force.y + 0.01f);
  }
}

// The palette of six colours, ColorLevel 10.
TEST_F(Cell, MixesThePaletteByLifeAndWrapsPastItsEnd) {
  auto mix = [](pf::Color a, pf::Color b) {
    return pf::Color{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
  };
  const auto& c = board_test::kSixColours;
  EXPECT_EQ(board->ColorForLife(0), c[0]);
  // Ten lives make one palette step, so life 5 lies halfway between colours 0 and 1.
  EXPECT_EQ(board->ColorForLife(5), mix(c[0], c[1]));
  EXPECT_EQ(board->ColorForLife(10), c[1]);
  EXPECT_EQ(board->ColorForLife(50), c[5]);
  EXPECT_EQ(board->ColorForLife(55), mix(c[5], c[1]));  // step 6 wraps to 6 mod 5
  EXPECT_EQ(board->ColorForLife(100), c[0]);            // step 10 wraps to 10 mod 5
  // Step 5 is the last palette index and is kept as it is. Only steps past it wrap, by the palette
  // size less one: 6 gives 1 and 9 gives 4.
  EXPECT_EQ(board->GetColorLevel(5), 5);
  EXPECT_EQ(board->GetColorLevel(6), 1);
  EXPECT_EQ(board->GetColorLevel(9), 4);
}

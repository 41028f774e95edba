#pragma once
// One cell of the play field: a kind, a life and one visual per kind of which
// only the current kind's is shown. Blocks show their life as a number and a
// colour; items act when a ball touches them. The 56 grid cells and the random
// bouncer are copies of the template BoardController::mCube; the edge and
// ground pieces carry a LittleBlock whose kind is set in the scene.
//
// A cell's kind changes only through SetMBlockType and its life only through
// SetLife, which also redraw the number, the colour and break the block at 0.
#include <cstdint>
#include <map>
#include <vector>

#include "core/game_enums.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/routine.h"

// The five numbered kinds: the square block and the four triangles.
inline bool IsBlockKind(BlockType type) {
  return type >= BlockType::block && type <= BlockType::blockDown;
}

class TouchingBall;
class HitFlash;

class LittleBlock : public pf::ComponentOf<LittleBlock> {
 public:
  std::int32_t MaxLife = 0;  // the level of an ordinary new cell; nothing reads it
  BlockType mBlockType = BlockType::Default;
  // Visuals hung under the template, indexed by LBlock on every copy.
  std::vector<pf::GameObject*> lstblock;

  template <class F>
  static void Fields(F& f) {
    f.Field("mBlockType", &LittleBlock::mBlockType);
    f.Field("MaxLife", &LittleBlock::MaxLife);
    f.Field("lstblock", &LittleBlock::lstblock);
  }

  // Hangs go under this cell as the hidden visual of kind type, named by the
  // kind's number ("8").
  void AddBlock(std::int32_t type, pf::GameObject* go);
  // Indexes this copy's visuals by their names; once, right after copying.
  void LBlock();

  BlockType MBlockType() const { return mBlockType; }
  // Nothing happens when the cell already has this kind.
  void SetMBlockType(BlockType value);

  std::int32_t Life() const { return life; }
  // Withdraws the stall-breaker request, then shows the number and colour of
  // a block, or breaks it at 0; other kinds show no number.
  void SetLife(std::int32_t value);
  // The number and its scale by digit count (the display step of SetLife).
  void SetLifeText(std::int32_t value);

  std::int32_t X() const { return x; }
  std::int32_t Y() const { return y; }
  // Each shifts the cell's world position by the value (set once per copy).
  void SetX(std::int32_t value);
  void SetY(std::int32_t value);

  // The life number of the current kind's visual, or the one found last.
  pf::TextMesh* TxtMesh();

  pf::Color CColor() const;
  void SetCColor(pf::Color value);

  void OnCrashBlink();
  void playEffect();
  // A ball's contact report; collision is the ball's object, whose
  // TouchingBall takes what the kind asks of the ball.
  void mOnCollision(pf::GameObject* collision);
  // Upward at most 45 degrees from the vertical, of length StaticData::launchForce.
  static pf::Vec2 RandomEscape();

  // The visual of a kind after LBlock; nullptr when it has none.
  pf::GameObject* VisualOf(BlockType type) const;
  // The hit answer of the current kind's visual; nullptr for kinds without one.
  HitFlash* CurrentFlash() const;

 private:
  void setType(BlockType value);
  void Break();
  void OnBlockHit();
  void OnBallAddHit(TouchingBall* ball);
  void OnMoneyHit();
  void OnBlastHit(BlockType blast);
  void OnRandomHit(TouchingBall* ball);
  void OnEdgeHit(TouchingBall* ball);
  void OnGroundHit(TouchingBall* ball);
  void OnBottomUpHit(TouchingBall* ball);
  void OnADHit(TouchingBall* ball);
  void BeamFlash();
  pf::Vec2 GridPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  std::int32_t x = 0;
  std::int32_t y = 0;
  // The current kind's life text and hit answer. Every hit asks for both:
  // the visual is searched again only when the kind changed or something
  // was added, removed or moved that a lookup finds.
  void FindVisualParts() const;
  mutable pf::TextMesh* txtMesh = nullptr;
  mutable HitFlash* hitFlash = nullptr;
  // What they were found for: the kind and the scene's lookup version.
  static constexpr std::uint64_t kNoLookup = ~std::uint64_t{0};
  mutable BlockType partsKind = BlockType::Default;
  mutable std::uint64_t partsLookup = kNoLookup;
  std::int32_t life = 0;
  std::map<BlockType, pf::GameObject*> dicCube;
  pf::SpriteRenderer* spRender = nullptr;  // the beam of a row or column blast
  pf::SpriteRenderer* sprite = nullptr;    // the first sprite of the current visual
  pf::Color currentColor{0, 0, 0, 0};
};

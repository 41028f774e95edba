/*
 * Keeps one cell's kind, life and shown visual in step. Visuals are hung by AddBlock and indexed
 * by LBlock, after which SetMBlockType swaps the one shown and SetLife redraws number and colour.
 * A numbered block whose life becomes 0 goes through Break, which announces it, empties the cell
 * and then calls the board. The number and flash of the current kind are cached, and searched
 * again once the kind or the scene's lookup version differs.
 */
#include "board/little_block.h"

#include <cstdlib>
#include <string>

#include "board/board_controller.h"
#include "board/hit_flash.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "sound/controller_sound.h"

PF_REGISTER_COMPONENT(LittleBlock)

void LittleBlock::AddBlock(std::int32_t type, pf::GameObject* go) {
  go->SetParent(&gameObject(), false);
  go->SetLocalScale({1, 1, 1});
  go->SetLocalPosition({0, 0, 0});
  go->SetLocalRotation(0);
  // The name carries the kind to LBlock, which turns "8" back into BlockType::DX.
  go->SetName(std::to_string(type));
  go->SetActive(false);
  lstblock.push_back(go);
}

// When two visuals bear the same number, the later one in the list takes the index entry.
void LittleBlock::LBlock() {
  for (pf::GameObject* visual : lstblock)
    dicCube[static_cast<BlockType>(std::atoi(visual->name().c_str()))] = visual;
  lstblock.clear();
  partsLookup = kNoLookup;  // new visuals: search them again
}

pf::GameObject* LittleBlock::VisualOf(BlockType type) const {
  auto it = dicCube.find(type);
  return it == dicCube.end() ? nullptr : it->second;
}

void LittleBlock::SetMBlockType(BlockType value) {
  if (value == mBlockType) return;
  // Must come before the assignment: setType hides the visual of the kind still held in
  // mBlockType.
  setType(value);
  mBlockType = value;
}

void LittleBlock::setType(BlockType value) {
  if (pf::GameObject* old = VisualOf(mBlockType)) old->SetActive(false);
  pf::GameObject* visual = VisualOf(value);
  if (!visual) return;
  visual->SetActive(true);
  sprite = visual->GetComponentInChildren<pf::SpriteRenderer>(true);
  // The beam of a blast lies across the whole board, wherever the item is.
  if (value == BlockType::DY || value == BlockType::DX) {
    if (pf::GameObject* effect = visual->Find("effect")) {
      spRender = effect->GetComponent<pf::SpriteRenderer>();
      // The offset cancels the cell's own place: a DY item in row 6 gets 4 - 6 = -2 and one in row
      // 1 gets 3, so both beams centre on row 4.
      effect->SetLocalPosition(value == BlockType::DY ? pf::Vec3{0, 4.0f - y, 0}
                                                      : pf::Vec3{3.0f - x, 0, 0});
    }
  }
}

pf::TextMesh* LittleBlock::TxtMesh() {
  FindVisualParts();
  return txtMesh;
}

HitFlash* LittleBlock::CurrentFlash() const {
  FindVisualParts();
  return hitFlash;
}

void LittleBlock::FindVisualParts() const {
  if (partsKind == mBlockType && partsLookup == pf::Scene::lookupVersion()) return;
  pf::GameObject* visual = VisualOf(mBlockType);
  // A kind without a visual keeps the text found last.
  if (visual) txtMesh = visual->GetComponentInChildren<pf::TextMesh>(true);
  // Unlike the text, the flash is dropped for a kind without a visual, so an emptied cell has none
  // to play.
  hitFlash = visual ? visual->GetComponent<HitFlash>() : nullptr;
  partsKind = mBlockType;
  partsLookup = pf::Scene::lookupVersion();
}

void LittleBlock::SetX(std::int32_t value) {
  x = value;
  // The value is added to the present position, so a second SetX(3) would move the cell 3 further.
  gameObject().SetPosition(gameObject().position() + pf::Vec3{static_cast<float>(value), 0, 0});
}

void LittleBlock::SetY(std::int32_t value) {
  y = value;
  gameObject().SetPosition(gameObject().position() + pf::Vec3{0, static_cast<float>(value), 0});
}

void LittleBlock::SetLife(std::int32_t value) {
  // Any change of life is progress: the stall breaker starts counting again.
  StaticData::CreateRandomCube = false;
  StaticData::LastTimes = pf::Now();
  pf::TextMesh* text = TxtMesh();
  HitFlash* flash = CurrentFlash();
  // A block that loses a life and still stands answers the hit: its flash
  // plays (again); any other change ends a flash at once.
  const bool answers = value < life && value > 0 && flash && text && IsBlockKind(mBlockType) &&
                       gameObject().activeInHierarchy();
  if (flash) answers ? flash->ReleaseNumber() : flash->Settle();
  // Stored only after answers was worked out from the old life: 5 to 4 plays the flash, while 1 to
  // 0 or 4 to 9 settles it.
  life = value;
  // Without a text the life is only stored. Break relies on this, as it writes to TxtMesh()
  // unchecked.
  if (!text) return;
  if (!IsBlockKind(mBlockType)) {
    text->text.clear();
    return;
  }
  if (life != 0)
    SetLifeText(life);
  else
    Break();
  OnCrashBlink();
  if (answers) flash->Play(text);
}

// Text and effect are dealt with while the cell still has its block kind; the board is called
// last, when the cell already counts as empty.
void LittleBlock::Break() {
  if (ControllerSound* sound = Single<ControllerSound>::Instance()) sound->PlayBreak();
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnBlockBroken.HasSubscribers()) hub->OnBlockBroken.Fire(gameObject().position());
  TxtMesh()->text.clear();
  playEffect();
  SetMBlockType(BlockType::Default);
  if (BoardController* board = Single<BoardController>::Instance()) board->ShowClearUP();
}

// Wider numbers shrink; the triangles have less room than the square block,
// so theirs shrink sooner, but always evenly: a number squeezed sideways
// only would read as a different font.
void LittleBlock::SetLifeText(std::int32_t value) {
  pf::TextMesh* text = TxtMesh();
  text->text = std::to_string(value);
  const bool square = mBlockType == BlockType::block;
  pf::GameObject& display = text->gameObject();
  auto scale = [&](float size) { display.SetLocalScale({size, size, 1.5f}); };
  // 1200 is drawn at 1.2 on the square and 0.8 on a triangle. A value outside 1 to 99999 keeps the
  // scale set before.
  if (value >= 1 && value <= 99)
    scale(1.5f);
  else if (value >= 100 && value <= 999)
    scale(square ? 1.5f : 1.0f);
  else if (value >= 1000 && value <= 9999)
    scale(square ? 1.2f : 0.8f);
  else if (value >= 10000 && value <= 99999)
    scale(square ? 1.0f : 0.6f);
}

pf::Color LittleBlock::CColor() const { return sprite ? sprite->color : currentColor; }

void LittleBlock::SetCColor(pf::Color value) {
  currentColor = value;
  if (sprite) sprite->color = value;
}

// Takes the colour from the stored life, so SetLife has to assign life before calling this.
void LittleBlock::OnCrashBlink() {
  if (!sprite || !gameObject().activeInHierarchy()) return;
  if (BoardController* board = Single<BoardController>::Instance())
    SetCColor(board->ColorForLife(life));
}

void LittleBlock::playEffect() {
  if (BoardController* board = Single<BoardController>::Instance())
    board->PlayDestroyEffect(&gameObject());
}

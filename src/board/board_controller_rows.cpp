// Row creation: which kind and life every cell of a new top row gets.
#include "board/board_controller.h"
#include "core/saturating.h"
#include "core/static_data.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/controller_sdk.h"

std::int32_t BoardController::GetLevel() const {
  if (dicType.empty()) return 0;
  for (const LevelBand& band : dicType)
    if (band.level <= StaticData::Level) return band.level;
  return dicType.back().level;
}

std::int32_t BoardController::GetLeveldicCount(std::int32_t level) const {
  std::int32_t total = 0;
  for (const LevelBand& band : dicType)
    if (band.level == level)
      for (const auto& [_, weight] : band.weights) total = AddSaturated(total, weight);
  return total;
}

BlockType BoardController::CubeRandom(std::int32_t level, std::int32_t diccount) const {
  // The bound itself is never drawn; with a total of 1 the draw is 1.
  const std::int32_t r = pf::RandomRange(1, diccount);
  for (const LevelBand& band : dicType) {
    if (band.level != level) continue;
    std::int32_t sum = 0;
    for (const auto& [type, weight] : band.weights) {
      sum = AddSaturated(sum, weight);
      if (sum >= r) return type;
    }
  }
  return BlockType::Default;
}

float BoardController::GetLevelLife() const {
  std::int32_t tenths = 1;
  if (!dicLevelLife.empty()) {
    tenths = dicLevelLife.back().tenths;
    for (const LevelLife& band : dicLevelLife) {
      if (band.level <= StaticData::Level) {
        tenths = band.tenths;
        break;
      }
    }
  }
  return static_cast<float>(tenths) / 10.0f;
}

void BoardController::Create() {
  const std::int32_t ballColumn = pf::RandomRange(0, StaticData::CubeBoxX);
  const std::int32_t startLevel = StaticData::Level;
  const std::int32_t band = GetLevel();
  const std::int32_t total = GetLeveldicCount(band);
  if (dicType.empty() && !noBandLogged_) {
    noBandLogged_ = true;
    pf::LogError("the level table has no level band: new rows hold only the extra-ball item");
  }
  std::int32_t boosted = 0;
  bool videoOfferAllowed = true;
  const std::int32_t top = StaticData::CubeBoxY - 1;
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    LittleBlock& cell = *Cell(x, top);
    if (x == ballColumn) {
      cell.SetMBlockType(BlockType::littleBallAdd);
    } else if (videoOfferAllowed && PlaceVideoOffer()) {
      cell.SetMBlockType(BlockType::AD);
      videoOfferAllowed = false;
    } else {
      cell.SetMBlockType(CubeRandom(band, total));
    }
    SetNewCellLife(cell, startLevel, boosted);
  }
}

// The level conditions first, so that the plug-in is asked about an ad only
// when they hold; a placed offer starts the video-ad cooldown.
bool BoardController::PlaceVideoOffer() {
  ControllerData* record = Single<ControllerData>::Instance();
  if (StaticData::Level <= 100 || adLevel >= StaticData::Level - 10 || !record ||
      !record->ADVideoShow())
    return false;
  record->SetLastVideoAdTime(ControllerDataBase::GetTimeSeconds());
  adLevel = StaticData::Level;
  if (ControllerSDK* sdk = Single<ControllerSDK>::Instance())
    sdk->EventReport(event_text::kVideoItemShown);
  return true;
}

// On every tenth level the first Level / 10 blocks from the left (and the
// cells met before the last of them) are made tougher by the band's factor.
void BoardController::SetNewCellLife(LittleBlock& cell, std::int32_t startLevel,
                                     std::int32_t& boosted) const {
  const std::int32_t level = StaticData::Level;
  if (startLevel / 10 * 10 == level && boosted < startLevel / 10) {
    cell.SetLife(TruncateSaturated(static_cast<float>(level) * GetLevelLife()));
    if (IsBlockKind(cell.MBlockType())) ++boosted;
    return;
  }
  cell.SetLife(level);
  cell.MaxLife = level;
}

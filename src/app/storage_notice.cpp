/*
 * Builds and draws the card that tells the player about a storage fault. Show turns a fault into
 * translated text blocks and registers a render overlay that owns them; DrawCard then works out
 * sizes and positions from the painter's screen whenever the overlay is painted, so the card
 * follows a resized window. The texts are read once, in the constructor, and serve both the card
 * and the log line.
 */
#include "app/storage_notice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text_asset.h"
#include "platform/log.h"
#include "platform/painter.h"
#include "platform/render.h"
#include "ui/local_controller.h"

namespace {

// Localisation keys of the notice.
constexpr const char* kTitleKey = "storage_title";
constexpr const char* kDiskFullKey = "storage_full";
constexpr const char* kReadOnlyKey = "storage_readonly";
constexpr const char* kInUseKey = "storage_in_use";
constexpr const char* kUnavailableKey = "storage_unavailable";

// The screen style's colours: background, panel, warning accent, text, quiet text, dim.
constexpr pf::Color kBackground{0x14 / 255.f, 0x16 / 255.f, 0x1f / 255.f, 1};
constexpr pf::Color kPanel{0x1f / 255.f, 0x23 / 255.f, 0x33 / 255.f, 1};
constexpr pf::Color kWarning{0xff / 255.f, 0x8a / 255.f, 0x65 / 255.f, 1};
constexpr pf::Color kText{1, 1, 1, 1};
constexpr pf::Color kQuiet{0x9a / 255.f, 0xa3 / 255.f, 0xc0 / 255.f, 1};
constexpr pf::Color kDim{0, 0, 0, 0.6f};

// Layout units of the 1080 x 1920 reference screen.
constexpr float kReferenceHeight = 1920;
constexpr float kCardWidth = 920;
constexpr float kPadding = 48;
constexpr float kRadius = 24;
constexpr float kTitleSize = 48;
constexpr float kBodySize = 40;
constexpr float kPathSize = 32;
constexpr float kGap = 32;

// Unavailable shares the final return with any value outside the enum, and having no default lets
// the compiler warn when a new kind lacks a case.
const char* KeyOf(pf::StorageFaultKind kind) {
  switch (kind) {
    case pf::StorageFaultKind::DiskFull:
      return kDiskFullKey;
    case pf::StorageFaultKind::ReadOnly:
      return kReadOnlyKey;
    case pf::StorageFaultKind::InUse:
      return kInUseKey;
    case pf::StorageFaultKind::Unavailable:
      break;
  }
  return kUnavailableKey;
}

LocalDictionary ReadTexts() {
  auto table = TextAsset::LoadResource(LocalController::kDefaultTable);
  if (!table) {
    pf::LogError("no localisation table for the storage notice");
    return {};
  }
  return ReadLocalTable(table->text());
}

pf::TextStyle Style(float size, pf::Color color, bool bold) {
  pf::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.align = pf::HAlign::Center;
  style.wrap = true;
  style.bold = bold;
  return style;
}

struct Block {
  std::string text;
  pf::TextStyle style;
};

void DrawCard(pf::Painter& painter, const std::vector<Block>& blocks, bool opaque) {
  const pf::Vec2 screen = painter.screenSize();
  const float unit = screen.y / kReferenceHeight;
  painter.FillRect({0, 0, screen.x, screen.y}, opaque ? kBackground : kDim);
  // On a 540 x 960 window unit is 0.5, so the card is min(460, 492) = 460 wide and its text 412.
  // In a narrower window the second value wins and keeps a margin on both sides.
  const float width = std::min(kCardWidth * unit, screen.x - 2 * kPadding * unit);
  const float inner = width - 2 * kPadding * unit;
  std::vector<pf::TextStyle> styles;
  float height = 2 * kPadding * unit;
  for (const Block& block : blocks) {
    pf::TextStyle style = block.style;
    style.fontSize *= unit;
    styles.push_back(style);
    height += painter.MeasureText(block.text, style, inner).y + kGap * unit;
  }
  // The loop adds a gap after each block; the one after the last is taken off again.
  height -= kGap * unit;
  const pf::ScreenRect card{(screen.x - width) / 2, (screen.y - height) / 2, width, height};
  painter.FillRoundedRect(card, kRadius * unit, kPanel);
  // y grows upward, so the blocks are laid from the card's top edge down, and a text rectangle
  // starts at its lower edge, top - h.
  float top = card.y + card.h - kPadding * unit;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const float h = painter.MeasureText(blocks[i].text, styles[i], inner).y;
    painter.DrawText(blocks[i].text, styles[i], {card.x + kPadding * unit, top - h, inner, h});
    top -= h + kGap * unit;
  }
}

}  // namespace

StorageNotice::StorageNotice(LType language, std::filesystem::path file)
    : texts_(ReadTexts()), language_(language), file_(std::move(file)) {}

StorageNotice::~StorageNotice() { Show(std::nullopt, false); }

std::string StorageNotice::Words(pf::StorageFaultKind kind) const {
  return LocalTextIn(texts_, language_, kTitleKey) + " " +
         LocalTextIn(texts_, language_, KeyOf(kind));
}

// StoreGuard::BeginFrame calls this again and again, so an unchanged kind and background must
// return early; otherwise the overlay would be rebuilt and the text logged each time. Only the
// kind is compared, so a new detail alone changes nothing.
void StorageNotice::Show(const std::optional<pf::StorageFault>& fault, bool opaque) {
  const std::optional<pf::StorageFaultKind> kind =
      fault ? std::optional(fault->kind) : std::nullopt;
  if (kind == shown_ && opaque == opaque_) return;
  // exchange resets the handle to -1, the mark for no overlay, so a later call or the destructor
  // does not remove the same one twice.
  if (overlay_ >= 0) pf::RenderSystem::RemoveOverlay(std::exchange(overlay_, -1));
  shown_ = kind;
  opaque_ = opaque;
  if (!kind) return;
  std::vector<Block> blocks = {
      {LocalTextIn(texts_, language_, kTitleKey), Style(kTitleSize, kWarning, true)},
      {LocalTextIn(texts_, language_, KeyOf(*kind)), Style(kBodySize, kText, false)},
      {file_.string(), Style(kPathSize, kQuiet, false)},
  };
  pf::LogInfo("storage notice on the screen: " + Words(*kind));
  // The blocks move into the callback, which therefore draws without touching this object.
  overlay_ =
      pf::RenderSystem::AddOverlay([blocks = std::move(blocks), opaque](pf::Painter& painter) {
        DrawCard(painter, blocks, opaque);
      });
}

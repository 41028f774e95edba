/*
 * Measures what the active scene shows and returns it as JSON. DrawnDump joins three independent
 * parts. Widgets and Texts report window rectangles, which TopLeft flips to a top-left origin; for
 * world texts, TextBounds first works out the rectangle through the main camera. Aim stays in
 * world units and combines two Strip results with the edges found by Field.
 */
#include "app/drawn_dump.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/little_block.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "play/ray_reflection.h"

namespace {

// Window pixels with y upward to a screenshot's top-left rectangle.
nlohmann::json TopLeft(const pf::ScreenRect& r) {
  // On a screen 1920 high, a rectangle with y 100 and h 50 has its upper edge 150 above the
  // bottom, so its distance from the top is 1920 - 100 - 50 = 1770.
  return {r.x, pf::ScreenSize().y - r.y - r.h, r.w, r.h};
}

nlohmann::json Widgets() {
  nlohmann::json out = nlohmann::json::array();
  for (pf::Graphic* graphic : pf::ActiveScene().FindObjectsOfType<pf::Graphic>()) {
    if (!graphic->isActiveAndEnabled()) continue;
    const auto* rect = graphic->gameObject().GetComponent<pf::RectTransform>();
    if (!rect) continue;
    nlohmann::json widget{{"path", graphic->gameObject().Path()},
                          {"rect", TopLeft(rect->ScreenBounds())}};
    if (const auto* text = dynamic_cast<const pf::Text*>(graphic)) widget["text"] = text->text;
    out.push_back(std::move(widget));
  }
  return out;
}

// The pixels a world text covers, laid out as the renderer lays it out.
pf::ScreenRect TextBounds(const pf::TextMesh& text, const pf::Camera& camera) {
  const pf::Vec3 scale = text.gameObject().lossyScale();
  pf::TextStyle style;
  // Font size 40, character size 1, vertical scale 0.5 and 100 pixels per unit give 40 / 10 * 0.5
  // * 100 = 200 pixels.
  style.fontSize = static_cast<float>(text.fontSize) * text.characterSize / 10 * std::abs(scale.y) *
                   camera.pixelsPerUnit();
  style.bold = text.bold;
  pf::Vec2 size = pf::MeasureText(text.text, style);
  // The style carries the vertical scale alone, so the measured width is corrected by the ratio of
  // the two: a scale of (2, 1) doubles it. The test avoids dividing by a scale of almost zero.
  if (std::abs(scale.y) > 1e-6f) size.x *= std::abs(scale.x / scale.y);
  // The arithmetic takes anchors as numbered row by row, three to a row. Anchor 5 gives column 2
  // and row 1, which moves the rectangle left by its full width and down by half its height.
  const int anchor = static_cast<int>(text.anchor);
  const float column = static_cast<float>(anchor % 3), row = static_cast<float>(anchor / 3);
  const pf::Vec3 at = camera.WorldToScreenPoint(text.gameObject().position());
  // Rows run from the top (upper anchors) down; pixels run up.
  return {at.x - size.x * column / 2, at.y - size.y * (1 - row / 2), size.x, size.y};
}

nlohmann::json Texts() {
  nlohmann::json out = nlohmann::json::array();
  const pf::Camera* camera = pf::Camera::main();
  // World positions become pixels only through a camera, so without one the list stays empty.
  if (!camera) return out;
  for (pf::TextMesh* text : pf::ActiveScene().FindObjectsOfType<pf::TextMesh>()) {
    if (!text->isActiveAndEnabled() || text->text.empty()) continue;
    const pf::Vec3 scale = text->gameObject().localScale();
    out.push_back({{"path", text->gameObject().Path()},
                   {"text", text->text},
                   {"rect", TopLeft(TextBounds(*text, *camera))},
                   {"scale", {scale.x, scale.y}}});
  }
  return out;
}

nlohmann::json Strip(const pf::GameObject* strip) {
  const pf::Vec3 centre = strip->position();
  const pf::Vec2 up = strip->up();
  // The strip runs along its up direction. Centred at (0, 0) with up (1, 0) and a vertical scale
  // of 6, it reaches from (-3, 0) to (3, 0).
  const float half = strip->lossyScale().y / 2;
  const auto* tiles = strip->GetComponent<pf::TiledStrip>();
  return {{"from", {centre.x - up.x * half, centre.y - up.y * half}},
          {"to", {centre.x + up.x * half, centre.y + up.y * half}},
          {"tiles", tiles ? tiles->tiling : 0.0f}};
}

// The inner faces of the edge pieces: the field the balls fly in. The side
// pieces stand taller than wide, the lid lies wider than tall.
nlohmann::json Field() {
  float top = 1e9f;
  std::vector<std::pair<float, float>> sides;  // centre x, half width
  for (pf::BoxCollider2D* box : pf::ActiveScene().FindObjectsOfType<pf::BoxCollider2D>()) {
    const LittleBlock* cell = box->gameObject().GetComponentInParent<LittleBlock>();
    if (!cell || cell->mBlockType != BlockType::eage) continue;
    const pf::Vec3 p = box->gameObject().position();
    const pf::Vec3 s = box->gameObject().lossyScale();
    const float halfW = box->size.x * std::abs(s.x) / 2, halfH = box->size.y * std::abs(s.y) / 2;
    // A box wider than tall counts as lid and can lower top to its underside, so the lowest lid
    // decides; a square one counts as a side. With no lid, top keeps its starting 1e9.
    if (halfW > halfH)
      top = std::min(top, p.y + box->offset.y - halfH);
    else
      sides.emplace_back(p.x + box->offset.x, halfW);
  }
  // front() and back() below need at least one side piece.
  if (sides.empty()) return nullptr;
  std::sort(sides.begin(), sides.end());
  // Sorting by centre puts the leftmost piece first and the rightmost last. Pieces centred at -5
  // and 5 with half width 0.5 give left -4.5 and right 4.5.
  return {{"left", sides.front().first + sides.front().second},
          {"right", sides.back().first - sides.back().second},
          {"top", top}};
}

nlohmann::json Aim() {
  for (RayReflection* preview : pf::ActiveScene().FindObjectsOfType<RayReflection>()) {
    // The first enabled preview that has both strips is the one reported; the search ends there.
    if (!preview->isActiveAndEnabled() || !preview->ArrowTex1 || !preview->ArrowTex2) continue;
    const pf::Vec3 bounce = preview->SPoint2 ? preview->SPoint2->position() : pf::Vec3{};
    return {{"first", Strip(preview->ArrowTex1)},
            {"second", Strip(preview->ArrowTex2)},
            {"bounce", {bounce.x, bounce.y}},
            {"field", Field()}};
  }
  return nullptr;
}

}  // namespace

nlohmann::json DrawnDump() { return {{"widgets", Widgets()}, {"texts", Texts()}, {"aim", Aim()}}; }

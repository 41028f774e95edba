/*
 * Measures where things stand in the window and returns it as JSON for the state dump. LayoutDump
 * reads the window size once and hands it down, so its rectangles and points are flipped against
 * the same height, from upward y to a top-left origin. Cells and walls are projected from world
 * space through the field camera, whereas screens and controls already have pixel bounds. A
 * missing board, camera or view shows up as an absent key, an empty container or null.
 */
#include "app/layout_dump.h"

#include <cmath>
#include <optional>
#include <string>

#include "board/board_controller.h"
#include "board/little_block.h"
#include "data/controller_data.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/safe_area.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "ui/controller_view.h"
#include "ui/screen_fit.h"
#include "ui/view_base.h"

namespace {

// Pixels with y upward to the screenshot's top-left origin.
nlohmann::json Rect(const pf::ScreenRect& r, pf::Vec2 screen) {
  // The result names the top edge, so the height comes off as well: in a window 960 high, y 20
  // with height 50 gives 960 - 20 - 50 = 890.
  return {r.x, screen.y - r.y - r.h, r.w, r.h};
}

nlohmann::json Point(pf::Vec3 p, pf::Vec2 screen) { return {p.x, screen.y - p.y}; }

// Prefers the turn controller's own camera and falls back to the main one. LayoutDump tests the
// result for null before projecting anything.
const pf::Camera* FieldCamera() {
  const ControllerGameMain* turn = Single<ControllerGameMain>::Instance();
  return turn && turn->cameraMain ? turn->cameraMain : pf::Camera::main();
}

// Keeps the column by column order of the state dump's board list. A null cell is skipped here,
// whereas Board returns an empty list, so the two match by index only when no cell is missing.
nlohmann::json Cells(const pf::Camera& camera, pf::Vec2 screen) {
  nlohmann::json cells = nlohmann::json::array();
  const BoardController* board = Single<BoardController>::Instance();
  if (!board) return cells;
  for (const auto& column : board->Array2Cube)
    for (const LittleBlock* cell : column)
      if (cell)
        cells.push_back(Point(camera.WorldToScreenPoint(cell->gameObject().position()), screen));
  return cells;
}

// A drawn sprite's pixels: its world size times its scale around its place.
std::optional<pf::ScreenRect> SpritePixels(const pf::GameObject* o, const pf::Camera& camera) {
  const auto* sprite = o ? o->GetComponent<pf::SpriteRenderer>() : nullptr;
  if (!sprite || !sprite->sprite) return std::nullopt;
  const pf::Vec2 size = sprite->sprite->worldSize();
  const pf::Vec3 scale = o->lossyScale();
  const pf::Vec3 c = o->position();
  // A mirrored sprite has a negative scale; without fabs the low and high corners would swap and
  // the width or height come out negative.
  const pf::Vec3 half{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2, 0};
  const pf::Vec3 low = camera.WorldToScreenPoint(c - half);
  const pf::Vec3 high = camera.WorldToScreenPoint(c + half);
  return pf::ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

nlohmann::json Walls(const pf::Camera& camera, pf::Vec2 screen) {
  nlohmann::json walls = nlohmann::json::object();
  const BoardController* board = Single<BoardController>::Instance();
  if (!board) return walls;
  for (const char* name : {"eageLeft", "eageRight", "eageTop", "bottom"}) {
    const pf::GameObject* wall = board->gameObject().Find(std::string(name) + "/line");
    if (auto r = SpritePixels(wall, camera)) walls[name] = Rect(*r, screen);
  }
  return walls;
}

// Looks only at the ancestors between the object and the screen root, so a mask on the root or on
// the object itself does not leave a control out.
bool Clipped(const pf::GameObject& o, const pf::GameObject& screenRoot) {
  for (const pf::GameObject* p = o.parent(); p && p != &screenRoot; p = p->parent())
    if (p->GetComponent<pf::RectMask2D>() || p->GetComponent<pf::Mask>()) return true;
  return false;
}

std::string PathUnder(const pf::GameObject& o, const pf::GameObject& root) {
  std::string path = o.name();
  for (const pf::GameObject* p = o.parent(); p && p != &root; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

// Every shown button and text of a screen, by path, leaving out what lies in
// a scroll view (a scrolled list runs past the screen by design).
nlohmann::json Controls(const pf::GameObject& root, pf::Vec2 screen) {
  nlohmann::json controls = nlohmann::json::object();
  for (pf::RectTransform* rect : root.GetComponentsInChildren<pf::RectTransform>(false)) {
    const pf::GameObject& o = rect->gameObject();
    if (!o.GetComponent<pf::Button>() && !o.GetComponent<pf::Text>()) continue;
    if (Clipped(o, root)) continue;
    // Paths are the keys, so two controls with the same path share one entry and the one visited
    // last stays.
    controls[PathUnder(o, root)] = Rect(rect->ScreenBounds(), screen);
  }
  return controls;
}

nlohmann::json Screens(pf::Vec2 screen) {
  nlohmann::json screens = nlohmann::json::object();
  const ControllerView* views = ControllerView::Instance();
  if (!views) return screens;
  for (const auto& [type, view] : views->dicUI) {
    if (!view->Active()) continue;
    const pf::GameObject& root = view->gameObject();
    const auto* rect = root.GetComponent<pf::RectTransform>();
    screens[ViewTypeName(type)] = {{"rect", rect ? Rect(rect->ScreenBounds(), screen) : nullptr},
                                   {"controls", Controls(root, screen)}};
  }
  return screens;
}

}  // namespace

// GameStateDump merges DrawnDump into this object with update, so a top-level key present in both
// ends up with DrawnDump's value.
nlohmann::json LayoutDump() {
  const pf::Vec2 screen = pf::ScreenSize();
  nlohmann::json j;
  j["screen"] = {screen.x, screen.y};
  j["scale"] = LayoutScaleFor(screen);
  j["column"] = Rect(GameColumnFor(screen), screen);
  j["safeArea"] = Rect(pf::SafePartOf(GameColumnFor(screen), screen), screen);
  j["banner"] = pf::ReservedBottomBand(screen);
  if (const pf::Camera* camera = FieldCamera()) {
    if (const auto* fit = camera->gameObject().GetComponent<ScaleCamera>())
      j["fieldArea"] = Rect(fit->FieldAreaFor(screen), screen);
    j["cells"] = Cells(*camera, screen);
    j["walls"] = Walls(*camera, screen);
  }
  j["screens"] = Screens(screen);
  return j;
}

// Gives null unless both singletons exist. atan2 needs no unit vector: a forward of (1, 1) gives
// 45 degrees and (0, 2) gives 90.
nlohmann::json AimDump() {
  const ControllerGameMain* turn = Single<ControllerGameMain>::Instance();
  if (!turn || !Single<ControllerData>::Instance()) return nullptr;
  const pf::Vec2 aim = turn->forward;
  return {{"shown", turn->ShowArrowLine()},
          {"angle", std::atan2(aim.y, aim.x) * pf::kRadToDeg},
          {"length", Single<ControllerData>::Get().currentLength}};
}

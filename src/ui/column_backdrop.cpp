/*
 * Fills the window on both sides of the game column and draws a line just outside each of its
 * edges.
 */
#include "ui/column_backdrop.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/input.h"
#include "ui/screen_fit.h"

PF_REGISTER_COMPONENT(ColumnBackdrop)

void ColumnBackdrop::Draw(pf::Painter& painter, float groupAlpha) const {
  const pf::Vec2 screen = pf::ScreenSize();
  const pf::ScreenRect column = GameColumnFor(screen);
  if (column.w >= screen.x) return;
  const pf::Color side = DrawColor(groupAlpha);
  const float right = column.x + column.w;
  painter.FillRect({0, 0, column.x, screen.y}, side);
  painter.FillRect({right, 0, screen.x - right, screen.y}, side);
  pf::Color edge = edgeColor;
  edge.a *= groupAlpha;
  // The line may not be wider than the strip it lies in: a strip of 1 pixel with edgeWidth 2 gets
  // a 1 pixel line.
  const float w = std::min(edgeWidth, column.x);
  painter.FillRect({column.x - w, 0, w, screen.y}, edge);
  painter.FillRect({right, 0, w, screen.y}, edge);
}

#pragma once
// The achievement list: a full-screen scrolling list of every achievement,
// opened from the start screen through AchievementController::ShowAchievement.
// It is not a screen of the view manager: it shows and hides itself, above
// the main screens. Its rows are built at the first opening from the
// catalogue of that moment; later openings refresh them.
//
// Scene fields: "grid" (the scroll content the rows go into), "item" (the
// row template, carrying a ViewAchievementItem) and "spAchievement" (picture
// n - 1 for achievement n; the banner uses them before the list is ever
// opened). A button named "backbg" closes the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "achievements/view_achievement_item.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "ui/view_base.h"

class ViewAchievement : public pf::ComponentOf<ViewAchievement, ViewBase> {
 public:
  static constexpr const char* kPictureFolder = "Achievement";
  static constexpr float kRowWidth = 1080;
  static constexpr float kRowHeight = 240;

  pf::GameObject* grid = nullptr;
  pf::GameObject* item = nullptr;
  std::vector<ViewAchievementItem*> lstAch;
  std::vector<std::shared_ptr<pf::Sprite>> spAchievement;
  bool load = false;

  template <class F>
  static void Fields(F& f) {
    ViewBase::Fields(f);
    f.Field("grid", &ViewAchievement::grid);
    f.Field("item", &ViewAchievement::item);
    f.Field("spAchievement", &ViewAchievement::spAchievement);
  }

  // The creation step: every button's clicks, the localised texts.
  void Start() override;

  // Visible, rows up to date, above the other views of its canvas.
  void Show() override;
  void Close();
  void OnBack() override;
  void LoadData();

  // The picture of achievement id (index id - 1), or nullptr.
  std::shared_ptr<pf::Sprite> PictureOf(std::int32_t id) const;

 private:
  void OnButtonClick(pf::GameObject* go);
  void BuildRows();
};

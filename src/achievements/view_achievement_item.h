#pragma once
// One achievement as a row: picture, title, description, reward, and either
// the lock mark with the reward badge (locked) or the done caption with the
// date (unlocked). Used by the list and inside the unlock banner. Every
// widget is set on the row template.
#include <cstdint>
#include <memory>

#include "achievements/achievement_item.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/ui.h"

class ViewAchievementItem : public pf::ComponentOf<ViewAchievementItem> {
 public:
  pf::Image* icon = nullptr;
  pf::Text* txtTitle = nullptr;
  pf::Text* txtstate = nullptr;  // "done" caption, shown when unlocked
  pf::Text* txtTime = nullptr;   // unlock date, shown when unlocked
  pf::Text* txtLockDis = nullptr;
  pf::Text* txtMoney = nullptr;
  pf::GameObject* add = nullptr;  // shown while locked
  std::int32_t _id = 0;
  pf::Image* locked = nullptr;  // lock mark, shown while locked

  template <class F>
  static void Fields(F& f) {
    f.Field("icon", &ViewAchievementItem::icon);
    f.Field("txtTitle", &ViewAchievementItem::txtTitle);
    f.Field("txtstate", &ViewAchievementItem::txtstate);
    f.Field("txtTime", &ViewAchievementItem::txtTime);
    f.Field("txtLockDis", &ViewAchievementItem::txtLockDis);
    f.Field("txtMoney", &ViewAchievementItem::txtMoney);
    f.Field("add", &ViewAchievementItem::add);
    f.Field("locked", &ViewAchievementItem::locked);
  }

  // Puts the row under parent at its origin, unscaled and visible, then shows item.
  void Init(const AchievementItem& item, pf::GameObject* parent, std::shared_ptr<pf::Sprite> sp);
  // Shows item; without a picture the one shown stays.
  void RefResh(const AchievementItem& item, const std::shared_ptr<pf::Sprite>& sp);
};

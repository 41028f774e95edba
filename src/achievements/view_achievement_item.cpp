/*
 * Fills the widgets of one achievement row from an AchievementItem. Init places the row under its
 * parent and hands over to RefResh, which can run again later to switch the row between its locked
 * and unlocked look. Null widgets are skipped, so a row that lacks some still shows the rest.
 */
#include "achievements/view_achievement_item.h"

#include <string>

#include "platform/component_registry.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(ViewAchievementItem)

namespace {

void SetText(pf::Text* widget, const std::string& text) {
  if (widget) widget->text = text;
}

void ShowWidget(pf::Component* widget, bool show) {
  if (widget) widget->gameObject().SetActive(show);
}

}  // namespace

void ViewAchievementItem::Init(const AchievementItem& item, pf::GameObject* parent,
                               std::shared_ptr<pf::Sprite> sp) {
  gameObject().SetParent(parent, false);
  gameObject().SetActive(true);
  gameObject().SetLocalScale({1, 1, 1});
  gameObject().SetLocalPosition({0, 0, 0});
  RefResh(item, sp);
}

void ViewAchievementItem::RefResh(const AchievementItem& item,
                                  const std::shared_ptr<pf::Sprite>& sp) {
  // The list uses this id to find the row's entry again when it refreshes.
  _id = item._id;
  SetText(txtTitle, item.Title);
  if (sp && icon) icon->sprite = sp;
  ShowWidget(locked, item.locked);
  ShowWidget(txtstate, !item.locked);
  ShowWidget(txtTime, !item.locked);
  if (add) add->SetActive(item.locked);
  if (item.locked) {
    SetText(txtLockDis, item.lockdis);
  } else {
    SetText(txtLockDis, item.unlockdis);
    // Without a LocalController the caption keeps the text it had.
    if (Single<LocalController>::Instance())
      SetText(txtstate, Single<LocalController>::Get().GetText("Achievementdone"));
    SetText(txtTime, item.doneTime);
  }
  SetText(txtMoney, "+" + std::to_string(item.money));
}

/*
 * Runs the achievement list on screen. Start connects the buttons found under the object to
 * OnButtonClick, which acts on the close button alone. Show activates the object and calls
 * LoadData, whose first pass loads the pictures and builds the rows from the catalogue; later
 * passes look up each row's entry by id and redraw it. The load flag tells the two apart, and
 * lstAch carries the rows from one to the next.
 */
#include "achievements/view_achievement.h"

#include "achievements/achievement_controller.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(ViewAchievement)

namespace {

constexpr const char* kCloseButton = "backbg";

}  // namespace

void ViewAchievement::Start() {
  for (pf::Button* button : gameObject().GetComponentsInChildren<pf::Button>(true)) {
    pf::GameObject* object = &button->gameObject();
    button->onClick.AddListener([this, object] { OnButtonClick(object); });
  }
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewAchievement::OnButtonClick(pf::GameObject* go) {
  if (go->name() == kCloseButton) Close();
}

void ViewAchievement::Show() {
  gameObject().SetActive(true);
  LoadData();
  gameObject().SetAsLastSibling();
}

void ViewAchievement::Close() { gameObject().SetActive(false); }

void ViewAchievement::LoadData() {
  AchievementController* tracker = Single<AchievementController>::Instance();
  // Leaving before load is set keeps the first build pending for a later opening.
  if (!tracker) return;
  if (!load) {
    load = true;
    // The pictures have to be loaded before BuildRows, which asks PictureOf for one per row.
    spAchievement = pf::LoadAllSprites(kPictureFolder);
    BuildRows();
    return;
  }
  for (ViewAchievementItem* row : lstAch)
    if (const AchievementItem* entry = tracker->dicAchievemet.Find(row->_id))
      row->RefResh(*entry, nullptr);
}

void ViewAchievement::OnBack() { Close(); }

void ViewAchievement::BuildRows() {
  const AchievementCatalogue& catalogue = Single<AchievementController>::Get().dicAchievemet;
  const float height = kRowHeight * static_cast<float>(catalogue.size());
  if (grid) {
    if (auto* area = grid->GetComponent<pf::RectTransform>()) area->SetSize({kRowWidth, height});
    // The view fills the screen below the header, however tall the screen:
    // the first row starts at its top edge, and the last can scroll up to
    // its bottom edge.
    const pf::GameObject* view = grid->parent();
    const auto* viewArea = view ? view->GetComponent<pf::RectTransform>() : nullptr;
    const float viewHeight = viewArea ? viewArea->rect().height : height;
    // With centred pivots, ten rows make height 2400, and in a view 1800 high the grid goes to y
    // -300: its top is then at -300 + 1200 = 900, the view's top edge.
    grid->SetLocalPosition({0, (viewHeight - height) / 2, 0});
  }
  if (!item || !grid) return;
  for (const AchievementItem& entry : catalogue) {
    pf::GameObject* copy = pf::ActiveScene().Instantiate(*item, grid);
    auto* row = copy->GetComponent<ViewAchievementItem>();
    if (!row) continue;
    row->Init(entry, grid, PictureOf(entry._id));
    lstAch.push_back(row);
  }
}

std::shared_ptr<pf::Sprite> ViewAchievement::PictureOf(std::int32_t id) const {
  // Zero and negative ids are turned away before the cast to an unsigned index. With 20 pictures,
  // id 20 reads index 19 and id 21 gives nullptr.
  if (id < 1 || static_cast<std::size_t>(id) > spAchievement.size()) return nullptr;
  return spAchievement[static_cast<std::size_t>(id) - 1];
}

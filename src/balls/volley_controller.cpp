/*
 * Builds the catalogue of ball kinds at start-up and keeps the player's stored ownership and
 * selection usable. LoadData reads the ball table, has MakePlayable correct the player's record,
 * and only then derives each kind's lockType from it and files the kinds in
 * ControllerData::dicBall, where SelectBallRadius looks them up. ControllerData must therefore be
 * registered before these methods run, as they dereference it unchecked.
 */
#include "balls/volley_controller.h"

#include <algorithm>
#include <set>

#include "balls/ball_ownership.h"
#include "balls/ball_table.h"
#include "balls/little_ball.h"
#include "balls/little_ball_info.h"
#include "core/controller_message.h"
#include "core/launch_line.h"
#include "core/log_texts.h"
#include "core/system_texts.h"
#include "core/text_asset.h"
#include "data/controller_data.h"
#include "data/player_data_prefs.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/scene.h"

PF_REGISTER_COMPONENT(VolleyController)

namespace {

void LogLoadFailed(const std::string& error) {
  pf::LogError(log_text::kTableLoadFailedPrefix + error);
}

// Ownership is tested before selection, so a selected kind that is not owned still counts as
// Locked. With owned 0 and 2 and selected 2, kind 0 is Own, 1 is Locked and 2 is Used.
LockType OwnershipOf(std::int32_t id, const std::vector<std::int32_t>& owned,
                     std::int32_t selected) {
  if (std::find(owned.begin(), owned.end(), id) == owned.end()) return LockType::Locked;
  return id == selected ? LockType::Used : LockType::Own;
}

}  // namespace

void VolleyController::Awake() {
  Single<VolleyController>::Register(this);
  ControllerMessage::Get().OnSelectBall.Subscribe(this, &VolleyController::OnSelectBall);
}

void VolleyController::OnDestroy() {
  Single<VolleyController>::Unregister(this);
  if (ControllerMessage* hub = ControllerMessage::Existing())
    hub->OnSelectBall.Unsubscribe(this, &VolleyController::OnSelectBall);
}

void VolleyController::LoadData() {
  // Comes before the check of data, so the extra balls exist even without a table. It appends to
  // lstAddBall, so a second LoadData would add a second set.
  initABall();
  if (pf::GameObject* gameMain = pf::ActiveScene().Find("GameMain"))
    BallBox = gameMain->Find("main/BallBox");
  if (!BallBox) pf::LogError("LittleBallLoads: no \"GameMain\" with \"main/BallBox\" in the scene");
  pf::GameObject* holder = pf::ActiveScene().CreateObject("ball", &gameObject());
  mBall = holder->AddComponent<LittleBall>();
  if (!data) return;

  ControllerData& record = *Single<ControllerData>::Instance();
  BallTableRead table = ReadBallTable(data->text());
  picPath = table.picPath;
  // Must precede ReadOwnedList and the loop, since it may rewrite both playerOwnballs and
  // selectBall. It takes the first row as the fallback kind, hence the check for an empty table.
  if (!table.rows.empty()) MakePlayable(record, table.rows);
  OwnedListRead owned = ReadOwnedList(record.playerOwnballs);
  // An unreadable owned list ends the load before any kind is added to dicBall.
  if (!owned.error.empty()) return LogLoadFailed(owned.error);
  for (const BallRow& row : table.rows) {
    auto info = std::make_shared<LittleBallInfo>();
    info->id = row.id;
    info->index = row.index;
    info->info = row.info;
    info->name = row.name;
    info->cost = row.cost;
    info->skill = row.skill;
    info->StarLevel = row.stars;
    info->saleLevel = row.sale;
    info->size = row.size;
    info->spName = row.picture;
    info->lockType = OwnershipOf(row.id, owned.ids, record.selectBall);
    // Each kind gets its own hidden template under holder, which CBallInit later copies for the
    // volley.
    if (baseball) {
      pf::GameObject* copy = pf::ActiveScene().Instantiate(baseball->gameObject(), holder);
      info->ball = copy->GetComponent<LittleBall>();
      info->ball->Init(*info);
      copy->SetActive(false);
    }
    // Moving the pointer leaves the record at the same address, so the reference given to Init
    // still names the live object. If two rows share an id, the later record replaces the earlier.
    record.dicBall[row.id] = std::move(info);
  }
  // Reported last, so the rows that were read are in the catalogue even when the table has an
  // error.
  if (!table.error.empty()) LogLoadFailed(table.error);
}

// The first kind of the table is always owned and an unknown or unowned
// selection falls back to it, so a damaged store still gives a volley.
void VolleyController::MakePlayable(ControllerData& record, const std::vector<BallRow>& rows) {
  const std::int32_t first = rows.front().id;
  const std::string owned = PlayableOwnedList(record.playerOwnballs, first);
  // Warns and stores on a real change only; an intact record is left alone.
  if (owned != record.playerOwnballs) {
    PlayerDataPrefs::WarnCorrected(stored_key::kPlayerOwnBalls, "\"" + record.playerOwnballs + "\"",
                                   "not a list of ball ids with the first kind",
                                   "\"" + owned + "\"");
    record.SetPlayerOwnballs(owned);
  }
  std::set<std::int32_t> kinds;
  for (const BallRow& row : rows) kinds.insert(row.id);
  // Checked against the corrected list rather than the stored one, so the selection has to be
  // settled after the owned list.
  const std::int32_t selected = PlayableSelection(record.selectBall, owned, kinds, first);
  if (selected != record.selectBall) {
    PlayerDataPrefs::WarnCorrected(stored_key::kSelectBall, std::to_string(record.selectBall),
                                   "not a ball kind the player owns", std::to_string(selected));
    record.SetSelectBall(selected);
  }
}

void VolleyController::AddPlayerOwnBall(std::int32_t id) {
  ControllerData& record = *Single<ControllerData>::Instance();
  // Adding 5 to "0,2" gives "0,2,5". No check is made for an id already listed, and this method
  // sets no lockType itself.
  record.SetPlayerOwnballs(record.playerOwnballs + "," + std::to_string(id));
}

float VolleyController::SelectBallRadius() const {
  ControllerData& record = *Single<ControllerData>::Instance();
  auto found = record.dicBall.find(record.selectBall);
  // The default also covers a kind that is in the catalogue but has no template ball.
  if (found == record.dicBall.end() || !found->second->ball) return kDefaultBallRadius;
  return found->second->ball->radius;
}

/*
 * Makes the player record reachable through Single while it exists, and writes changed fields
 * through to the preferences. Each setter updates both the member and its stored key, so code that
 * assigns a member directly leaves the stored value behind.
 */
#include "data/controller_data.h"

#include <algorithm>

#include "core/system_texts.h"
#include "data/player_data_prefs.h"
#include "platform/component_registry.h"
#include "platform/prefs.h"

PF_REGISTER_COMPONENT(ControllerData)

void ControllerData::Awake() { Single<ControllerData>::Register(this); }

// Unregister clears the pointer only if it still refers to this object, so destroying an older
// record does not drop a newer one. It also leaves the quit flag unset, so a later record can
// register.
void ControllerData::OnDestroy() { Single<ControllerData>::Unregister(this); }

std::int32_t ControllerData::PlayerOwnedCount() const {
  // Ids are counted by their separators: "0,3,7" has two commas and gives 3.
  return static_cast<std::int32_t>(std::count(playerOwnballs.begin(), playerOwnballs.end(), ',')) +
         1;
}

void ControllerData::SetLoginCount(std::int32_t value) {
  loginCount = value;
  PlayerDataPrefs::SetInt(stored_key::kLoginCount, value);
}

void ControllerData::SetLoginTime(std::string value) {
  loginTime = std::move(value);
  // The parameter has been moved from by now, so the member is what must be stored.
  PlayerDataPrefs::SetString(stored_key::kLoginTime, loginTime);
}

void ControllerData::SetClearCount(std::int32_t value) {
  clearCount = value;
  PlayerDataPrefs::SetInt(stored_key::kClearCount, value);
}

void ControllerData::SetShareCount(std::int32_t value) {
  shareCount = value;
  PlayerDataPrefs::SetInt(stored_key::kShareCount, value);
}

void ControllerData::SetPackageCount(std::int32_t value) {
  packageCount = value;
  PlayerDataPrefs::SetInt(stored_key::kPackageCount, value);
}

void ControllerData::SetPlayCount(std::int32_t value) {
  playCount = value;
  PlayerDataPrefs::SetInt(stored_key::kPlayCount, value);
}

void ControllerData::SetPlayerUseBall(std::string value) {
  playerUseBall = std::move(value);
  PlayerDataPrefs::SetString(stored_key::kPlayerUseBall, playerUseBall);
}

void ControllerData::SetPlayerOwnballs(std::string value) {
  playerOwnballs = std::move(value);
  PlayerDataPrefs::SetString(stored_key::kPlayerOwnBalls, playerOwnballs);
}

void ControllerData::SetControlTypeDown(bool value) {
  controlTypeDown = value;
  PlayerDataPrefs::SetBool(stored_key::kControlTypeDown, value);
}

void ControllerData::SetSelectBall(std::int32_t value) {
  PlayerDataPrefs::SetInt(stored_key::kSelectBall, value);
  selectBall = value;
  // Save comes after SetInt so that the new selection is part of what is flushed.
  pf::Prefs().Save();
}

// The "reduce motion" switch of the player record.
#include "data/controller_data_base.h"
#include "data/player_data_prefs.h"
#include "platform/desktop_motion.h"
#include "platform/prefs.h"

namespace {
constexpr const char* kReduceMotionKey = "ReduceMotion";
}  // namespace

void ControllerDataBase::SetReduceMotion(bool value) {
  reduceMotion = value;
  PlayerDataPrefs::SetBool(kReduceMotionKey, value);
}

// The desktop is asked only while the player has not chosen: once stored,
// the player's own choice holds even if the desktop's setting changes.
void ControllerDataBase::LoadReduceMotion() {
  const bool stored = pf::Prefs().HasKey(kReduceMotionKey);
  reduceMotion = PlayerDataPrefs::GetBool(kReduceMotionKey,
                                          stored ? reduceMotion : pf::DesktopAsksReducedMotion());
}

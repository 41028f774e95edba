#pragma once
// Posts the best level to the platform leaderboard.
#include "core/single.h"
#include "platform/component.h"

class TopListController : public pf::ComponentOf<TopListController> {
 public:
  static constexpr const char* kLeaderboardId = "trandle_00";

  // Set when the component wakes, cleared when it is destroyed.

  void Awake() override;
  void OnDestroy() override;
  // The shared best level, in decimal, under kLeaderboardId.
  void ReportTopLevel();
};

#pragma once
// Small scene helpers shared by screens.
#include <string_view>
#include <vector>

#include "platform/game_object.h"

class Util {
 public:
  Util() = delete;

  // The first descendant of root named name, depth first in child order
  // (inactive ones too), or nullptr. With descend given it works as a stack:
  // on success it ends holding the path from root down to the found object;
  // otherwise it is left as it was.
  static pf::GameObject* FindChild(pf::GameObject* root, std::string_view name,
                                   std::vector<pf::GameObject*>* descend = nullptr);
};

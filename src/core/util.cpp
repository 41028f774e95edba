/*
 * Searches a subtree recursively, testing each child's name before entering that child's own
 * subtree. The name of the starting object itself is not tested.
 */
#include "core/util.h"

pf::GameObject* Util::FindChild(pf::GameObject* root, std::string_view name,
                                std::vector<pf::GameObject*>* descend) {
  if (!root) return nullptr;
  if (descend) descend->push_back(root);
  for (std::size_t i = 0; i < root->childCount(); ++i) {
    pf::GameObject* child = root->child(i);
    if (child->name() == name) {
      if (descend) descend->push_back(child);
      return child;
    }
    if (pf::GameObject* found = FindChild(child, name, descend)) return found;
  }
  // Deeper calls that failed have already removed their own entries, so the last one here is this
  // call's root.
  if (descend) descend->pop_back();
  return nullptr;
}

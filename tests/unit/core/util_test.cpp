/*
 * Checks the depth-first search for a named descendant and the path it can report. The fixture
 * holds two objects named title at different depths, so the result reveals the order of the
 * search.
 */
#include "core/util.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// root
//   panel
//     title      <- the grandchild under the first child
//   title        <- a direct child further down
class FindChildTree : public ::testing::Test {
 protected:
  FindChildTree() {
    panel = root.AddChild(std::make_unique<pf::GameObject>("panel"));
    grandchild = panel->AddChild(std::make_unique<pf::GameObject>("title"));
    directChild = root.AddChild(std::make_unique<pf::GameObject>("title"));
    button = root.AddChild(std::make_unique<pf::GameObject>("button"));
  }
  pf::GameObject root{"root"};
  // These point into the tree that root owns, so they are usable only as long as root lives.
  pf::GameObject* panel;
  pf::GameObject* grandchild;
  pf::GameObject* directChild;
  pf::GameObject* button;
};

}  // namespace

TEST_F(FindChildTree, FindsAGrandchildUnderTheFirstChildBeforeALaterDirectChild) {
  EXPECT_EQ(Util::FindChild(&root, "title"), grandchild);
}

TEST_F(FindChildTree, LeavesThePathFromRootToTheFoundObjectOnTheStack) {
  std::vector<pf::GameObject*> descend;
  EXPECT_EQ(Util::FindChild(&root, "title", &descend), grandchild);
  EXPECT_EQ(descend, (std::vector<pf::GameObject*>{&root, panel, grandchild}));

  descend.clear();
  // panel is searched before button and must be taken off the stack again, leaving only root and
  // button.
  EXPECT_EQ(Util::FindChild(&root, "button", &descend), button);
  EXPECT_EQ(descend, (std::vector<pf::GameObject*>{&root, button}));
}

TEST_F(FindChildTree, NothingFoundLeavesTheStackAsItWas) {
  // Starting with an entry on the stack shows that a failed search removes just what it pushed
  // itself and does not clear the caller's entries.
  std::vector<pf::GameObject*> descend{button};
  EXPECT_EQ(Util::FindChild(&root, "missing", &descend), nullptr);
  EXPECT_EQ(descend, (std::vector<pf::GameObject*>{button}));
}

TEST_F(FindChildTree, DoesNotMatchTheRootItself) {
  EXPECT_EQ(Util::FindChild(&root, "root"), nullptr);
}

TEST_F(FindChildTree, FindsInactiveDescendantsToo) {
  panel->SetActive(false);
  // The grandchild must still win over the active title directly under root, so hiding panel does
  // not change the order either.
  EXPECT_EQ(Util::FindChild(&root, "title"), grandchild);
}

TEST(FindChild, AnEmptyRootGivesNothing) {
  std::vector<pf::GameObject*> descend;
  EXPECT_EQ(Util::FindChild(nullptr, "x", &descend), nullptr);
  EXPECT_TRUE(descend.empty());
}

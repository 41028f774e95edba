// The unit tests' entry point. Every test starts from the same random
// sequence, so a board, an item or a bounce never differs between runs.
#include <gtest/gtest.h>

#include "app/product_name.h"
#include "platform/desktop_motion.h"
#include "platform/random.h"

namespace {

constexpr uint64_t kTestSeed = 1;

class SeedEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pf::SeedRandom(kTestSeed); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A first run's "reduce motion" default must not come from this machine's desktop.
  pf::SetReducedMotionProbe([] { return false; });
  pf::SetProduct(BrickVolleyProduct());  // as the game's host does
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
  return RUN_ALL_TESTS();
}

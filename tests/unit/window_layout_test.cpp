/*
 * Checks scaling of lengths from 96 dpi and centring.
 */
#include "base/window_layout.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(WindowLayout, ScalingAndCentring) {
  EXPECT_EQ(ScaleForDpi(680, 96), 680);
  EXPECT_EQ(ScaleForDpi(680, 144), 1020);
  EXPECT_EQ(ScaleForDpi(520, 144), 780);
  EXPECT_EQ(ScaleForDpi(22, 120), 28);   // 27.5 rounds up, as MulDiv does
  EXPECT_EQ(ScaleForDpi(10, 120), 13);   // 12.5
  EXPECT_EQ(ScaleForDpi(0, 144), 0);
  EXPECT_EQ(CenteredEdge(1280, 686), 297);
  // Half the difference would be (800 - 1026) / 2 = -113; the edge stops at 0, keeping the start
  // visible.
  EXPECT_EQ(CenteredEdge(800, 1026), 0);
  EXPECT_EQ(CenteredEdge(800, 800), 0);
}

}  // namespace
}  // namespace ferrovane

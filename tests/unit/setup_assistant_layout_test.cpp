#include "integration/setup_assistant_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace ferrovane {
namespace {

// Numbers are what events are dispatched on: each control has its own, in its window's range.
TEST(SetupAssistantLayout, ControlNumbersAreUniqueAndInRange) {
  std::set<int> assistant;
  for (const auto& c : kSetupAssistantControls) {
    EXPECT_TRUE(assistant.insert(c.number).second) << c.name;
    EXPECT_TRUE(c.number >= 110 && c.number <= 122) << c.name;
  }
  for (const auto& t : kSetupAssistantToolTips) EXPECT_EQ(assistant.count(t.number), 1u) << t.text;
}

}  // namespace
}  // namespace ferrovane

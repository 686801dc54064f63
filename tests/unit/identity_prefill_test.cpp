/*
 * Checks how git's global name and email are read from one config run, and when an edited value
 * needs writing back.
 */
#include "git/identity_prefill.h"

#include <gtest/gtest.h>

#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

TEST(IdentityPrefill, BothValuesComeFromOneRunAndTheLastOfAKeyWins) {
  EXPECT_EQ(SplitArguments(kGlobalIdentityArgs),
            (std::vector<std::string>{"config", "--global", "--get-regexp", "^user\\.(name|email)$"}));
  // The name comes twice, as when a key is set twice in the configuration; the later line replaces
  // the earlier one.
  const GitIdentity both = IdentityFrom("user.name Jeanne d’Arc  \nuser.email j@a.fr\nuser.name Jeanne\n");
  EXPECT_EQ(both.name, "Jeanne");
  EXPECT_EQ(both.email, "j@a.fr");
  // A key missing from the output leaves its value empty.
  const GitIdentity one = IdentityFrom("user.email j@a.fr\n");
  EXPECT_EQ(one.name, "");
  EXPECT_EQ(one.email, "j@a.fr");
  EXPECT_EQ(IdentityFrom("").name, "");
}

TEST(IdentityPrefill, OnlyAChangedValueIsWritten) {
  EXPECT_FALSE(IdentityValueChanged("Jeanne", "Jeanne"));
  EXPECT_TRUE(IdentityValueChanged("", "Jeanne"));
  EXPECT_TRUE(IdentityValueChanged("Jeanne", "Jeanne B"));
}

}  // namespace
}  // namespace ferrovane

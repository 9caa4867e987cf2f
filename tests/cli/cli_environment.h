#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace kelvarin::testsupport {

// Times in the records are local: every child runs in UTC, under the C
// locale's American settings.
class CliEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        setenv("LC_ALL", "C", 1);
        tzset();
    }
};
// One for the whole test program, however many of its files include this.
inline const auto* const kCliEnvironment = ::testing::AddGlobalTestEnvironment(new CliEnvironment);

}  // namespace kelvarin::testsupport

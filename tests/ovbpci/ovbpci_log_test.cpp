// Without a test's configuration the library keeps no call log in memory,
// so a program that polls the board for hours does not grow. (A process of
// its own: every other test configures the library first.)
#include <gtest/gtest.h>

#include "OvbPci.h"
#include "OvbSim.h"

TEST(CallLogInMemory, KeptOnlyOnceATestConfiguredTheLibrary) {
    for (int i = 0; i < 1000; ++i) OvbGetVersion();
    EXPECT_EQ(OvbSimCallLog(nullptr, 0), 0);
    OvbSimConfigure("");
    OvbGetVersion();
    EXPECT_GT(OvbSimCallLog(nullptr, 0), 0);
}

/*
 * Checks that the desktop model name is built from the system and machine names that uname
 * reports.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace rimshot {
namespace {

TEST(DeviceInfo, TheDesktopNamesItsSystemAndMachine) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(DeviceInfo::Model(), std::string(names.sysname) + " " + names.machine + " desktop");
}

} // namespace
} // namespace rimshot

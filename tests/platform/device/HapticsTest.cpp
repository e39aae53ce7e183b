/*
 * Plays each kind of haptic and checks that it writes one log line and tells observers its kind,
 * then checks the switch that pretends support. Handlers and the support flag belong to the
 * Haptics class, so each test undoes what it set.
 */
#include "platform/device/Haptics.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

struct HapticCase {
    void (*play)();
    HapticKind kind;
    const char* logLine;
};

class HapticCalls : public ::testing::TestWithParam<HapticCase> {};

TEST_P(HapticCalls, LogALineAndTellObservers) {
    testing::LogCapture log;
    std::vector<HapticKind> heard;
    // The handler holds a reference to a local vector, so it must be removed before the test
    // returns.
    const HandlerKey key = Haptics::OnHaptic.Add([&](HapticKind kind) { heard.push_back(kind); });
    GetParam().play();
    Haptics::OnHaptic.Remove(key);
    EXPECT_EQ(heard, std::vector<HapticKind>{GetParam().kind});
    EXPECT_EQ(log.Notes(), std::vector<std::string>{GetParam().logLine});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HapticCalls,
    ::testing::Values(HapticCase{&Haptics::LightImpact, HapticKind::Light, "Haptic: light impact"},
                      HapticCase{&Haptics::MediumImpact, HapticKind::Medium, "Haptic: medium impact"},
                      HapticCase{&Haptics::HeavyImpact, HapticKind::Heavy, "Haptic: heavy impact"},
                      HapticCase{&Haptics::Vibrate, HapticKind::Vibration, "Haptic: vibrate"}));

TEST(Haptics, TheDesktopHasNoneUnlessPretending) {
    EXPECT_FALSE(Haptics::IsSupported());
    Haptics::SetSupported(true);
    EXPECT_TRUE(Haptics::IsSupported());
    // Restores the desktop's default for tests that run later in the same process.
    Haptics::SetSupported(false);
}

} // namespace
} // namespace rimshot

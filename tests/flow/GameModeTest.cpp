#include "flow/GameMode.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

// The values are stored and compared as plain integers; the names are what the state dump prints.
TEST(GameModeName, NamesEachValueAndFlagsAnythingElse) {
    const struct {
        int32_t value;
        const char* name;
    } cases[] = {{0, "Playing"}, {1, "Drawing"}, {2, "Start"},   {3, "Menu"},
                 {4, "End"},     {5, "LevelUp"}, {6, "Unknown"}, {-1, "Unknown"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameModeName(static_cast<GameMode>(c.value)), c.name) << "value " << c.value;
    }
}

} // namespace
} // namespace rimshot

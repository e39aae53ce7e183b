/*
 * Checks how a long list of 32-bit triangle indices is cut into runs that 16-bit indices can
 * address. Each case goes through the splitter and is then decoded again by adding a run's base
 * vertex to its short indices; the result must equal the input, in order and with nothing left
 * over.
 */
#include "platform/render/GlGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rimshot {
namespace {

std::vector<uint32_t> Quad(uint32_t base) {
    return {base, base + 1, base + 2, base, base + 2, base + 3};
}

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct SplitCase {
    std::string name;
    std::vector<uint32_t> indices;
    size_t expectedRuns;
};

TEST(SplitIntoShortRuns, EveryIndexSurvivesAndEveryRunFitsSixteenBits) {
    // A run may span at most 65535. In {0, 1, 2, 65534, 65535, 65536} each triangle fits by
    // itself, but together they span 65536, so the second one starts a new run.
    const std::vector<SplitCase> cases{
        {"small", Join({Quad(0), Quad(4)}), 1},
        {"span of exactly 65535 stays one run", {0, 1, 65535}, 1},
        {"span of 65536 splits", {0, 1, 2, 65534, 65535, 65536}, 2},
        {"far apart quads", Join({Quad(0), Quad(70000), Quad(4)}), 3},
        {"high vertices only", Join({Quad(200000), Quad(200004)}), 1},
        {"sorted order jumping back", Join({Quad(100000), Quad(10), Quad(100004)}), 3},
    };
    for (const SplitCase& c : cases) {
        std::vector<uint16_t> out{7, 7}; // appends after what is there
        std::vector<GlDrawRun> runs;
        SplitIntoShortRuns(c.indices, out, runs);
        EXPECT_EQ(runs.size(), c.expectedRuns) << c.name;
        size_t next = 0;
        for (const GlDrawRun& run : runs) {
            EXPECT_EQ(run.count % 3, 0u) << c.name;
            // The two entries already in out shift the start of each run by 2.
            EXPECT_EQ(run.first, next + 2) << c.name << ": runs follow each other";
            for (uint32_t i = 0; i < run.count; ++i) {
                ASSERT_LT(next, c.indices.size()) << c.name;
                EXPECT_EQ(run.baseVertex + out[run.first + i], c.indices[next])
                    << c.name << " index " << next;
                ++next;
            }
        }
        // Catches indices dropped at the end, which the loop above would not notice.
        EXPECT_EQ(next, c.indices.size()) << c.name;
    }
}

} // namespace
} // namespace rimshot

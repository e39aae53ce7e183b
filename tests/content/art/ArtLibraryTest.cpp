/*
 * Checks the library's sprites by reading their pixels, so a drawing that breaks what a sprite
 * needs fails here. ImageOf and AlphaAt look a sprite up by name and sample its alpha, while
 * Measure condenses a whole image into counts and a sum. One parameterised test applies the shared
 * rules to each name the library lists; the tests after it look at single sprites or at sets that
 * must fit together, such as the combo rings, the heart's pieces and the icons. Row 0 is the
 * bottom of a picture throughout.
 */
#include "content/art/ArtLibrary.h"

#include "support/LogCapture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace rimshot {
namespace {

// One step of an 8-bit channel, the tolerance where rounding alone may make two alphas differ.
constexpr float byteStep = 1.0f / 255.0f;

// The reference outlives the local shared_ptr, so the texture must be kept alive elsewhere. A
// missing sprite is recorded as a failure without stopping the test, and the static empty image
// gives the caller something valid to refer to.
const Image& ImageOf(std::string_view name) {
    const std::shared_ptr<Sprite> sprite = ArtLibrary::Get().Sprite(name);
    if (!sprite || !sprite->texture) {
        ADD_FAILURE() << "no sprite " << name;
        static const Image none;
        return none;
    }
    return sprite->texture->GetImage();
}

// Fractions run from the first pixel to the last, so 1 is still inside the image. The product is
// cut down, not rounded: at 256 pixels, 0.5 gives 127.5 and reads pixel 127.
float AlphaAt(std::string_view name, glm::vec2 fraction) {
    const Image& image = ImageOf(name);
    return image
        .At(static_cast<int>(fraction.x * (image.width - 1)),
            static_cast<int>(fraction.y * (image.height - 1)))
        .a;
}

// The three counts add up to the number of pixels. The total is the sum of alphas, which is the
// inked area in pixels with soft edges counted by their share.
struct Coverage {
    int clear = 0;
    int partial = 0;
    int solid = 0;
    float total = 0.0f;
    bool rgbWhite = true;
    bool clearRim = true; // no ink on the outermost pixels: nothing was cut off by the image's edge
};

Coverage Measure(const Image& image) {
    Coverage coverage;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 color = image.At(x, y);
            coverage.total += color.a;
            // Clear pixels must be white too, since smooth filtering can mix their color into the
            // edge.
            coverage.rgbWhite = coverage.rgbWhite && color.r == 1.0f && color.g == 1.0f && color.b == 1.0f;
            const bool rim = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
            // Pixels inside the rim pass whatever they hold; a single inked rim pixel turns the
            // flag false for good.
            coverage.clearRim = coverage.clearRim && (!rim || color.a == 0.0f);
            if (color.a == 0.0f) {
                ++coverage.clear;
            } else if (color.a == 1.0f) {
                ++coverage.solid;
            } else {
                ++coverage.partial;
            }
        }
    }
    return coverage;
}

// Sprites that stand on, or run off, the image's edge on purpose.
bool MayTouchTheRim(std::string_view name) {
    return name == "spike" || name == "tutorialHand";
}

// The parameter is only a view, so the characters behind the library's names must live until the
// tests have run.
class EverySpriteTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EverySpriteTest, IsDrawnWhiteWithSolidInsideClearOutsideAndSoftEdges) {
    const std::string_view name = GetParam();
    const std::shared_ptr<Sprite> sprite = ArtLibrary::Get().Sprite(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, name);
    ASSERT_NE(sprite->texture, nullptr);
    const Image& image = sprite->texture->GetImage();
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_TRUE(sprite->texture->Smooth());
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, image.width, image.height));
    EXPECT_GT(sprite->pixelsPerUnit, 0.0f);

    const Coverage coverage = Measure(image);
    EXPECT_TRUE(coverage.rgbWhite);
    EXPECT_GT(coverage.clear, 0);
    EXPECT_GT(coverage.partial, 0);
    // The blur is nearly all gradient, so it is spared the rule that solid pixels outnumber partly
    // covered ones.
    if (name != "blur") {
        EXPECT_GT(coverage.solid, coverage.partial);
    }
    if (!MayTouchTheRim(name)) {
        EXPECT_TRUE(coverage.clearRim);
    }
}

// The sprite name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores and wants no duplicates. A sprite named otherwise needs a different name function
// here.
INSTANTIATE_TEST_SUITE_P(Library, EverySpriteTest, ::testing::ValuesIn(ArtLibrary::Names()),
                         [](const auto& info) { return std::string(info.param); });

// Checks one direction only: a name missing from the library fails, while extra names in the
// library pass.
TEST(ArtLibraryTest, KnowsEveryNameTheGameAsksFor) {
    for (const char* name :
         {"circle",           "blur",         "ring",          "spike",        "heart",
          "heartLeft",        "heartRight",   "roundedBar",    "lineFragment", "tutorialHand",
          "iconPlay",         "iconRestart",  "iconSoundOn",   "iconSoundOff", "iconVibrationOn",
          "iconVibrationOff", "iconSettings", "iconSocial",    "iconSkins",    "iconLeaderboard",
          "iconRate",         "iconLock",     "iconReset",     "iconBack",     "iconVideo",
          "iconClose",        "iconStar",     "iconHeart",     "comboRing2",   "comboRing3",
          "comboRing4",       "comboRing5",   "selectionFrame"}) {
        const auto names = ArtLibrary::Names();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST(ArtLibraryTest, AskingTwiceReturnsTheSameSprite) {
    const std::shared_ptr<Sprite> first = ArtLibrary::Get().Sprite("heart");
    // Drawing everything must leave a sprite already handed out in place. The comparisons below
    // are between pointers, so an equal picture in a new object would fail.
    ArtLibrary::Get().DrawAll();
    EXPECT_EQ(ArtLibrary::Get().Sprite("heart"), first);
    EXPECT_EQ(ArtLibrary::Get().Sprite("heart")->texture, first->texture);
}

TEST(ArtLibraryTest, UnknownNameIsNullAndLogged) {
    // The capture has to exist before the lookup to see its message, and the lookup must log
    // exactly one error.
    testing::LogCapture capture;
    EXPECT_EQ(ArtLibrary::Get().Sprite("iconUnicorn"), nullptr);
    EXPECT_TRUE(capture.Contains("iconUnicorn"));
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(ArtLibraryTest, CircleIsSolidInTheMiddleClearInTheCornersAndRound) {
    EXPECT_EQ(AlphaAt("circle", {0.5f, 0.5f}), 1.0f);
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        EXPECT_EQ(AlphaAt("circle", corner), 0.0f);
    }
    // Its coverage is a disc's area, a hair short of filling the 256 px square (a square would be 1.27).
    const Image& image = ImageOf("circle");
    const float radius = image.width * 0.5f;
    // Accepts 0.94 to 1.00 of the full disc. A disc of radius 126 in the 256 px square gives (126
    // / 128) squared, about 0.97.
    EXPECT_NEAR(Measure(image).total / (3.14159265f * radius * radius), 0.97f, 0.03f);
}

TEST(ArtLibraryTest, RingIsHollow) {
    EXPECT_EQ(AlphaAt("ring", {0.5f, 0.5f}), 0.0f);
    // Halfway from the left edge to the centre is still clear, so the hole is wider than half the
    // ring.
    EXPECT_EQ(AlphaAt("ring", {0.25f, 0.5f}), 0.0f);
    EXPECT_EQ(AlphaAt("ring", {0.5f, 0.04f}), 1.0f); // on the band, near the bottom
    EXPECT_EQ(AlphaAt("ring", {0.0f, 0.0f}), 0.0f);
}

// Each combo ring is the plain ring's band around its own multiplier: the band matches the ring's, and
// the middle of every picture shows ink that no other one shows in the same place.
TEST(ArtLibraryTest, ComboRingsShowTheRingWithADifferentMultiplierEach) {
    const Image& ring = ImageOf("ring");
    const std::array<std::string_view, 4> combos{"comboRing2", "comboRing3", "comboRing4", "comboRing5"};
    for (std::string_view name : combos) {
        const Image& image = ImageOf(name);
        // Equal sizes also let the pairwise loop below read two pictures with the bounds of one.
        ASSERT_EQ(image.width, ring.width) << name;
        ASSERT_EQ(image.height, ring.height) << name;
        EXPECT_EQ(AlphaAt(name, {0.5f, 0.04f}), 1.0f) << name << ": the band";
        EXPECT_EQ(AlphaAt(name, {0.04f, 0.5f}), 1.0f) << name << ": the band";
        // The same size in pixels and the same scale give the same size in the world, so one ring
        // can replace another without a jump.
        EXPECT_EQ(ArtLibrary::Get().Sprite(name)->pixelsPerUnit,
                  ArtLibrary::Get().Sprite("ring")->pixelsPerUnit);
    }
    for (size_t a = 0; a < combos.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: six pairs for four
        // names.
        for (size_t b = a + 1; b < combos.size(); ++b) {
            const Image& first = ImageOf(combos[a]);
            const Image& second = ImageOf(combos[b]);
            int differing = 0;
            for (int y = 0; y < first.height; ++y) {
                for (int x = 0; x < first.width; ++x) {
                    // The threshold passes over small differences along soft edges, and a band
                    // that is the same in both pictures adds nothing.
                    differing += std::abs(first.At(x, y).a - second.At(x, y).a) > 0.5f ? 1 : 0;
                }
            }
            // A figure covers a few thousand pixels; two figures differ in a good part of them.
            EXPECT_GT(differing, 1500) << combos[a] << " and " << combos[b] << " look alike";
        }
    }
}

TEST(ArtLibraryTest, SpikeStandsOnTheMiddleOfItsBase) {
    const std::shared_ptr<Sprite> spike = ArtLibrary::Get().Sprite("spike");
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->pivot, glm::vec2(0.5f, 0.0f));
    // With the pivot on the bottom edge, local y starts at 0, so a spike placed at a surface
    // stands on it without an offset.
    EXPECT_EQ(spike->LocalBounds().min.y, 0.0f);
    // Solid across the bottom, narrowing to a point at the top.
    EXPECT_EQ(AlphaAt("spike", {0.5f, 0.0f}), 1.0f);
    EXPECT_EQ(AlphaAt("spike", {0.2f, 0.0f}), 1.0f);
    EXPECT_EQ(AlphaAt("spike", {0.8f, 0.0f}), 1.0f);
    EXPECT_GT(AlphaAt("spike", {0.5f, 0.92f}), 0.5f);
    EXPECT_EQ(AlphaAt("spike", {0.3f, 0.92f}), 0.0f);
    EXPECT_EQ(AlphaAt("spike", {0.7f, 0.92f}), 0.0f);
}

// The two pieces drawn in the heart's place make the heart again: each lies inside it, they barely
// overlap, and together they leave no gap.
TEST(ArtLibraryTest, HeartHalvesTogetherMakeTheHeart) {
    const Image& heart = ImageOf("heart");
    const Image& left = ImageOf("heartLeft");
    const Image& right = ImageOf("heartRight");
    ASSERT_EQ(left.width, heart.width);
    ASSERT_EQ(right.height, heart.height);
    EXPECT_EQ(ArtLibrary::Get().Sprite("heartLeft")->pivot, ArtLibrary::Get().Sprite("heart")->pivot);

    float heartTotal = 0.0f;
    float missing = 0.0f;
    float worstGap = 0.0f;
    float overlap = 0.0f;
    // Sums of column times alpha; divided by a piece's total alpha they give the mean column of
    // its ink.
    float leftX = 0.0f;
    float rightX = 0.0f;
    for (int y = 0; y < heart.height; ++y) {
        for (int x = 0; x < heart.width; ++x) {
            const float h = heart.At(x, y).a;
            const float l = left.At(x, y).a;
            const float r = right.At(x, y).a;
            // A piece may exceed the heart by one rounding step, no more.
            EXPECT_LE(std::max(l, r), h + byteStep) << x << ", " << y;
            heartTotal += h;
            // Two layers drawn over each other cover l + r - l * r. Where the heart is solid and
            // both pieces have 0.7, they cover 0.91 and leave a gap of 0.09, just under the limit;
            // at 0.5 each the gap is 0.25 and fails.
            const float gap = std::max(0.0f, h - (l + r - l * r));
            missing += gap;
            worstGap = std::max(worstGap, gap);
            overlap += l * r;
            leftX += l * x;
            rightX += r * x;
        }
    }
    const Coverage leftCoverage = Measure(left);
    const Coverage rightCoverage = Measure(right);
    EXPECT_LT(missing, 0.002f * heartTotal);
    EXPECT_LT(worstGap, 0.1f) << "a seam shows along the crack";
    EXPECT_LT(overlap, 0.02f * heartTotal);
    // Neither piece may be a mere sliver: each holds between 35 and 65 percent of the heart's ink.
    for (float piece : {leftCoverage.total, rightCoverage.total}) {
        EXPECT_GT(piece, 0.35f * heartTotal);
        EXPECT_LT(piece, 0.65f * heartTotal);
    }
    // The mean column tells the sides apart, so swapped pieces would fail.
    EXPECT_LT(leftX / leftCoverage.total, heart.width * 0.5f);
    EXPECT_GT(rightX / rightCoverage.total, heart.width * 0.5f);
}

// Stretching a 9-sliced sprite repeats the columns and rows between its borders: they must all be alike.
TEST(ArtLibraryTest, RoundedBarStretchesBetweenItsBorders) {
    const std::shared_ptr<Sprite> bar = ArtLibrary::Get().Sprite("roundedBar");
    ASSERT_NE(bar, nullptr);
    const Image& image = bar->texture->GetImage();
    // As used below, x and z are the columns kept at the left and right, y and w the rows kept at
    // the bottom and top.
    const glm::ivec4 border(bar->border);
    ASSERT_GT(border.x, 0);
    ASSERT_GT(border.y, 0);
    // At least one column and one row must be left between the borders, or there would be nothing
    // to stretch and the loops below would check nothing.
    ASSERT_LT(border.x + border.z, image.width);
    ASSERT_LT(border.y + border.w, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = border.x; x < image.width - border.z; ++x) {
            // Each column is compared with the first one past the left border. ASSERT stops at the
            // first mismatch instead of reporting one for each pixel.
            ASSERT_EQ(image.At(x, y).a, image.At(border.x, y).a) << x << ", " << y;
        }
    }
    for (int x = 0; x < image.width; ++x) {
        for (int y = border.y; y < image.height - border.w; ++y) {
            ASSERT_EQ(image.At(x, y).a, image.At(x, border.y).a) << x << ", " << y;
        }
    }
    EXPECT_EQ(AlphaAt("roundedBar", {0.5f, 0.5f}), 1.0f);
    EXPECT_EQ(image.At(2, 2).a, 0.0f); // a rounded corner
}

// A glow has no edge: it fades from solid at the centre to nothing at the rim, never in a step.
TEST(ArtLibraryTest, BlurFadesSmoothlyToNothing) {
    const Image& image = ImageOf("blur");
    const int middle = image.width / 2;
    EXPECT_GT(image.At(middle, middle).a, 0.97f);
    float previous = 1.0f;
    for (int x = middle; x < image.width; ++x) {
        const float alpha = image.At(x, middle).a;
        EXPECT_LE(alpha, previous + byteStep) << x;
        // Under 0.06 a pixel, about 15 of 255 steps, a fall from 1 to 0 takes at least 17 pixels,
        // so a hard edge cannot pass.
        EXPECT_LT(previous - alpha, 0.06f) << x;
        previous = alpha;
    }
    // After the loop this holds the pixel at the right edge, where any remaining ink would show as
    // a cut.
    EXPECT_EQ(previous, 0.0f);
}

// Straight up from the fingertip: the finger, then the two tap rings, each parted by clear pixels.
TEST(ArtLibraryTest, TutorialHandTapsAtItsPivot) {
    const std::shared_ptr<Sprite> hand = ArtLibrary::Get().Sprite("tutorialHand");
    ASSERT_NE(hand, nullptr);
    const Image& image = hand->texture->GetImage();
    // The pivot is a fraction of the image; the conversion to whole pixels drops the remainder.
    const glm::ivec2 tip(hand->pivot * glm::vec2(image.width, image.height));
    EXPECT_EQ(image.At(tip.x, tip.y).a, 1.0f);
    int solidRuns = 0;
    bool inRun = false;
    for (int y = tip.y; y < image.height; ++y) {
        const bool solid = image.At(tip.x, y).a > 0.5f;
        // Counts each change from clear to solid. As inRun starts false, the finger under the tip
        // is the first run and the two rings bring the count to 3; rings that merged would give
        // fewer.
        solidRuns += solid && !inRun ? 1 : 0;
        inRun = solid;
    }
    EXPECT_EQ(solidRuns, 3);
}

// Icons share a size and a weight: each fills most of its square, none crowds its edge.
TEST(ArtLibraryTest, IconsAreAlikeInSize) {
    for (std::string_view name : ArtLibrary::Names()) {
        if (!name.starts_with("icon")) {
            continue;
        }
        const Image& image = ImageOf(name);
        EXPECT_EQ(image.width, 128) << name;
        EXPECT_EQ(image.height, 128) << name;
        // Both corners start outside the image the wrong way round, so the first inked pixel sets
        // them both. An icon without ink keeps them and gets an extent of -128, which fails the
        // lower limit.
        glm::ivec2 low(image.width, image.height);
        glm::ivec2 high(-1);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y).a > 0.0f) {
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
            }
        }
        // The longer side of the ink's box, with both end pixels counted: columns 20 to 107 make
        // 88. Even the faintest pixel counts.
        const int extent = std::max(high.x - low.x, high.y - low.y) + 1;
        EXPECT_GE(extent, 72) << name;
        EXPECT_LE(extent, 110) << name;
    }
}

} // namespace
} // namespace rimshot

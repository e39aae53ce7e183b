#include "platform/render/Screenshot.h"

#include "support/Harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rimshot {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A picture that compresses badly, so that its PNG is several kilobytes.
Image Noise() {
    Image image(64, 64);
    uint32_t state = 12345;
    for (uint8_t& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return image;
}

// A disk that fills up part-way through the write: the file size limit stops the write, as a full disk
// would. The write fails, and the earlier picture is still there whole.
TEST(Screenshot, AWriteThatStopsPartWayFailsAndKeepsTheEarlierFile) {
    const testing::TempFolder scratch;
    const fs::path target = scratch.Path() / "shot.png";
    ASSERT_TRUE(WritePng(Noise(), target));
    const std::string earlier = Contents(target);
    ASSERT_GT(earlier.size(), 4096u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        Image other = Noise();
        other.pixels[0] ^= 0xFF;
        _exit(WritePng(other, target) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the write was reported as done";
    EXPECT_TRUE(Contents(target) == earlier) << "the earlier picture was not kept whole";
    EXPECT_FALSE(fs::exists(scratch.Path() / "shot.png.tmp"));
}

} // namespace
} // namespace rimshot

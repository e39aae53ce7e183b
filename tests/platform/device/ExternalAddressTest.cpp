/*
 * Checks which addresses may be opened and how they reach the program that opens them. Most tests
 * swap in an opener that records its calls, so a refused address shows as an empty record plus one
 * logged error. The system tests use the built-in opener instead, with a script in place of
 * xdg-open that sends back its arguments through a named pipe. Both fixtures put the previous
 * opener back afterwards, since it is shared by the whole process.
 */
#include "platform/device/ExternalAddress.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rimshot {
namespace {

// Every test replaces the opener, so that no browser is ever started.
class ExternalAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this fixture, so TearDown must replace it before the fixture is
        // destroyed.
        previous = ExternalAddress::SetOpener([this](const std::string& address) {
            opened.push_back(address);
            return openerSucceeds;
        });
    }
    void TearDown() override { ExternalAddress::SetOpener(previous); }

    std::vector<std::string> opened;
    bool openerSucceeds = true;
    ExternalAddress::Opener previous;
};

struct AddressCase {
    std::string address;
    bool allowed;
};

class Addresses : public ExternalAddressTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(Addresses, OnlyWebAddressesReachTheOpener) {
    testing::LogCapture log;
    const AddressCase& c = GetParam();
    EXPECT_EQ(ExternalAddress::Open(c.address), c.allowed);
    if (c.allowed) {
        EXPECT_EQ(opened, std::vector<std::string>{c.address}) << "handed on unchanged";
        EXPECT_TRUE(log.Errors().empty());
    } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        // Some refused addresses contain a line break, which must not reach the log as it is.
        EXPECT_EQ(log.Errors().front().find('\n'), std::string::npos) << "the log line stays one line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    ::testing::Values(AddressCase{"https://play.google.com/store/apps/details?id=com.rimshot", true},
                      AddressCase{"http://example.com", true},
                      AddressCase{"HTTPS://Example.com/Path#part", true},
                      AddressCase{"https://x.y/a;b&c|d$(e)`f`'g'", true},
                      AddressCase{"https://x.y/" + std::string(ExternalAddress::kMaxLength - 12, 'a'), true},
                      AddressCase{"https://x.y/" + std::string(ExternalAddress::kMaxLength - 11, 'a'), false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://example.com/file", false}, AddressCase{"https://x.y/a b", false},
                      AddressCase{"https://x.y/\n", false}, AddressCase{"https://x.y/\tz", false},
                      AddressCase{std::string("https://x.y/\0z", 14), false},
                      AddressCase{"https://x.y/\x7f", false}, AddressCase{"https://x.y/caf\xc3\xa9", false},
                      AddressCase{"", false}, AddressCase{"https://", false},
                      AddressCase{"https:///etc/passwd", false}, AddressCase{"-https://x.y", false},
                      AddressCase{"httpsx://x.y", false}));

TEST_F(ExternalAddressTest, AFailingOpenerIsReportedAndLogged) {
    testing::LogCapture log;
    // The address is allowed, so the false result can come only from the opener.
    openerSucceeds = false;
    EXPECT_FALSE(ExternalAddress::Open("https://example.com"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A fresh folder for the stand-in opener, removed afterwards.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rimshot-opener-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it needs the string's writable
        // buffer. On failure the path stays empty, and SetUp checks for that.
        path = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~ScratchFolder() {
        // The overload taking an error code reports failure without throwing, as a destructor must
        // not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path path;
};

// The real opener, with a stand-in xdg-open first on PATH that writes what it received into a pipe.
class SystemOpener : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        fifo = folder.Path() / "received";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::filesystem::path script = folder.Path() / "xdg-open";
        // Sends the argument count, a line break and the first argument with nothing after it, so
        // extra or split arguments would change what is read.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer from getenv.
        savedPath = path != nullptr ? path : "";
        // PATH is replaced and not extended, so an installed xdg-open cannot be found by mistake.
        setenv("PATH", folder.Path().c_str(), 1);
        // Passing null selects the built-in opener and returns the one to restore.
        previous = ExternalAddress::SetOpener(nullptr);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        ExternalAddress::SetOpener(previous);
    }

    // Blocks until the stand-in has written and closed the pipe.
    std::string Received() const {
        std::ifstream in(fifo);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScratchFolder folder;
    std::filesystem::path fifo;
    std::string savedPath;
    ExternalAddress::Opener previous;
};

TEST_F(SystemOpener, GetsTheAddressAsOneUntouchedArgument) {
    testing::LogCapture log;
    // A shell would run the touch command and leave a file named pwned in the working folder.
    // ${IFS} takes the place of a space, which an address may not contain.
    const std::string address = "https://x.y/?q=$(touch${IFS}pwned);echo|'\"*";
    // Stops the test on failure, because Received would wait forever on a pipe that nobody opens
    // for writing.
    ASSERT_TRUE(ExternalAddress::Open(address));
    EXPECT_EQ(Received(), "1\n" + address) << "no shell split or expanded it";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SystemOpener, AMissingOpenerFailsCleanly) {
    testing::LogCapture log;
    // Points at a folder that does not exist, so no opener can be found. The failure to start must
    // reach the caller as false. TearDown restores PATH.
    setenv("PATH", (folder.Path() / "nowhere").c_str(), 1);
    EXPECT_FALSE(ExternalAddress::Open("https://example.com"));
    EXPECT_FALSE(log.Errors().empty());
}

} // namespace
} // namespace rimshot

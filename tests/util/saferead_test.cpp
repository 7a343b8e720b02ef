// The bounded read of a player's file: the file whole, nothing for no file, and one refusal naming
// the file for everything else, before it can block on a FIFO or fill the memory from a device.
#include "util/saferead.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/hostile_files.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr util::FileKind kind{64, "a test file", "a test file"};

class SafeReadTest : public ::testing::Test {
protected:
    const testsupport::ScratchFolder folder_{"safe-read"};
    const fs::path path_ = folder_.path() / "file.txt";
};

TEST_F(SafeReadTest, AFileReadsWholeUpToTheCapAndNoFileIsNothing) {
    EXPECT_EQ(util::readPlayerFile(path_.string(), kind), std::nullopt);
    fs::create_symlink("nowhere", path_);
    EXPECT_EQ(util::readPlayerFile(path_.string(), kind), std::nullopt) << "a dangling link is no file";
    fs::remove(path_);
    for (const std::string& content : {std::string(), std::string("a\0b\r\n", 5), std::string(kind.cap, 'x')}) {
        std::ofstream(path_, std::ios::binary) << content;
        EXPECT_EQ(util::readPlayerFile(path_.string(), kind), content);
    }
    fs::rename(path_, folder_.path() / "target");
    fs::create_symlink("target", path_);
    EXPECT_EQ(util::readPlayerFile(path_.string(), kind), std::string(kind.cap, 'x')) << "a link to a file reads it";
}

TEST_F(SafeReadTest, EveryOtherFileIsRefusedInOneLineNamingItWithoutWaiting) {
    for (const testsupport::HostileFile& hostile : testsupport::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        if (!hostile.readableByRoot && geteuid() == 0) continue;
        fs::remove_all(path_);
        hostile.make(path_, kind.cap);
        const auto start = std::chrono::steady_clock::now();
        try {
            util::readPlayerFile(path_.string(), kind);
            ADD_FAILURE() << "read";
        } catch (const util::UnreadableFile& e) {
            const std::string said = e.what();
            EXPECT_EQ(said.rfind(path_.string() + ": ", 0), 0u) << said;
            EXPECT_NE(said.find(hostile.said), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), std::string::npos) << said;
        }
        // A FIFO would wait for a writer for ever, a device be read without end.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace

// The store: slot tables, their counts and index checks, start-up state and the binary save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "quillon/system/variables.hpp"
#include "support/scratch_folder.hpp"
#include "util/exception.hpp"

namespace quillon::system {
namespace {

// One store per test: the tables are large, so it lives on the heap.
class Store : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so counts start at zero whatever
    // earlier tests did. The global store is not touched through this member.
    std::unique_ptr<Variables> store = std::make_unique<Variables>();
};

TEST_F(Store, NewStoreWalksNothingAndHoldsFreeActorSlots) {
    int visited = 0;
    // A callback returns 0 to go on, and the comma expression counts the visit first. These checks
    // must precede the loop below, because indexing a slot raises the table's count and so
    // lengthens the walk.
    store->common.forEach([&](GameVar&, int) { return ++visited, 0; });
    store->actor.forEach([&](Actor&, int) { return ++visited, 0; });
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(store->common.count(), 0u);
    EXPECT_EQ(store->actor.count(), 0u);

    for (const int i : {0, 1, 4001, 9999}) {
        const Actor& a = store->actor[i];
        EXPECT_EQ(a.id, i);
        EXPECT_TRUE(a.died);
        EXPECT_GE(a.value.capacity(), 16u);
    }
    EXPECT_EQ(store->common[63999].type(), GameVar::Type::integer);
}

TEST_F(Store, ReadingSlot7005MakesTheWalkReachIt) {
    // Indexing alone has the effect, without an assignment: the count becomes the highest index
    // used plus one, here 7005 + 1 = 7006, and the walk covers slots 0 to 7005.
    store->actor[7005];
    EXPECT_EQ(store->actor.count(), 7006u);
    int last = -1;
    int visited = 0;
    store->actor.forEach([&](Actor&, int index) { return last = index, ++visited, 0; });
    EXPECT_EQ(last, 7005);
    EXPECT_EQ(visited, 7006);
    // A lower index leaves the count where it is.
    store->actor[3];
    EXPECT_EQ(store->actor.count(), 7006u);
}

TEST_F(Store, ForEachStopsOnTheFirstNonZeroResult) {
    store->common[9];
    int visited = 0;
    // Indexing slot 9 gave a count of 10, but the walk ends at index 4 after five visits and hands
    // the callback's 77 back to the caller.
    const int stop = store->common.forEach([&](GameVar&, int index) {
        ++visited;
        return index == 4 ? 77 : 0;
    });
    EXPECT_EQ(stop, 77);
    EXPECT_EQ(visited, 5);
}

TEST_F(Store, IndexOutsideTheTableRaisesNamingIndexAndCapacity) {
    struct Case { std::int64_t index; const char* message; };
    // 64000 is one past the last slot. 1LL << 32 would become 0, a valid slot, if the index were
    // cut to 32 bits, so it has to be checked at its full width.
    for (const Case& c : {Case{64000, "slot index 64000 outside the table of 64000 slots"},
                          Case{-1, "slot index -1 outside the table of 64000 slots"},
                          Case{1LL << 32, "slot index 4294967296 outside the table of 64000 slots"}}) {
        try {
            store->common[c.index];
            ADD_FAILURE() << "index " << c.index << " must raise";
        } catch (const util::Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(store->actor[10000], util::Exception);
    // A rejected index must leave the count alone, which means the range check comes before the
    // count is raised.
    EXPECT_EQ(store->common.count(), 0u);
    EXPECT_EQ(store->actor.count(), 0u);
}

TEST(GlobalStore, ExistsWithTheFixedCapacities) {
    EXPECT_EQ(variables.common.capacity(), 64000u);
    EXPECT_EQ(variables.actor.capacity(), 10000u);
}

// Runs the test in a fresh folder <tmp>/run beside <tmp>/sav, as the store expects "../sav/".
class Save : public Store {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("quillon-save");
        root_ = scratch_->path().string();
        // A fatal failure in SetUp keeps the test body from running, so no test saves into a
        // half-built folder tree.
        ASSERT_EQ(mkdir((root_ + "/run").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root_ + "/sav").c_str(), 0700), 0);
        scratch_->enterRun();
    }
    void TearDown() override { scratch_.reset(); }

    std::vector<unsigned char> saved(const char* name) const {
        std::ifstream in(root_ + "/sav/" + name, std::ios::binary);
        // Non-fatal because ASSERT can't be used in a function that returns a value. A missing
        // file is reported and yields no bytes; an existing empty file passes this check, which is
        // how the empty store test tells the two apart.
        EXPECT_TRUE(in.good()) << name;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string root_;
};

using Bytes = std::vector<unsigned char>;

TEST_F(Save, OneIntegerIsTwelveBytes) {
    store->common[2] = std::int32_t{3};
    store->save(u"one");
    // A record is a four-byte index, a four-byte type number and the payload, all little-endian:
    // index 2, type 0 for integer, value 3. Slots 0 and 1 hold integer zero and leave no trace.
    EXPECT_EQ(saved("one"), (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
}

TEST_F(Save, TextIsCountThenLittleEndianUnits) {
    store->common[1] = u"ab";
    store->save(u"text");
    // Type 3 is text. Its count is in 16-bit units, not bytes: 2 units, then four bytes of text,
    // with no terminator.
    EXPECT_EQ(saved("text"), (Bytes{1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0}));
}

TEST_F(Save, RecordsInIndexOrderLeavingOutIntegerZero) {
    store->common[0] = std::int32_t{0};     // left out
    store->common[1] = 1.5;                 // 0x3FF8000000000000
    store->common[2] = false;               // a false is written
    store->common[3] = 0.0;                 // so is a floating zero
    store->common[300] = std::int32_t{-2};  // index above one byte; negative payload
    store->common[301];                     // never written: left out
    store->save(u"mixed");
    // Payload size depends on the type: eight bytes for floating (type 1), one for boolean (type
    // 2), four for integer. Index 300 is 0x12C and is written as 2C 01 00 00; -2 is written as FE
    // FF FF FF.
    EXPECT_EQ(saved("mixed"), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,
                                     2, 0, 0, 0, 2, 0, 0, 0, 0,
                                     3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0x2C, 1, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST_F(Save, ReplacesAnExistingFileAndHandlesNonAsciiNames) {
    store->common[0] = true;
    store->common[1] = u"ながいながいテキスト";
    store->save(u"セーブ");
    // Slot 1 now drops out, so the second save is shorter: 9 bytes after 41. Old bytes left behind
    // the new end would show up in the comparison.
    store->common[1] = std::int32_t{0};
    store->save(u"セーブ");
    EXPECT_EQ(saved("セーブ"), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 1}));
}

TEST_F(Save, EmptyStoreWritesAnEmptyFile) {
    store->save(u"empty");
    // The format has no header or end mark, so no records means zero bytes, but the file itself
    // must still be created.
    EXPECT_TRUE(saved("empty").empty());
}

TEST_F(Save, MissingFolderRaisesTheSystemMessageAndChangesNothing) {
    store->common[5] = u"kept";
    // rmdir removes only an empty folder, so this has to happen before anything is saved.
    ASSERT_EQ(rmdir((root_ + "/sav").c_str()), 0);
    try {
        store->save(u"lost");
        FAIL() << "a save into a missing folder must raise";
    } catch (const util::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOENT)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("../sav/lost"), std::string::npos) << e.what();
    }
    EXPECT_EQ(store->common.count(), 6u);
    EXPECT_EQ(store->common[5].toString(), u"kept");
    // The same store saves again once the folder is back.
    ASSERT_EQ(mkdir((root_ + "/sav").c_str(), 0700), 0);
    store->save(u"back");
    // Slots 0 to 4 are integer zero and left out. The one record takes 4 bytes of index, 4 of
    // type, 4 of count and 2 for each of the 4 units: 20.
    EXPECT_EQ(saved("back").size(), 20u);
}

}  // namespace
}  // namespace quillon::system

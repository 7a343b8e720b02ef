// The catalogue file reader against the C library's gettext on the same msgfmt-made files, and
// files that are not catalogues refused rather than read past their end.
#include "util/mofile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "util/catalogue.hpp"
#include "util/exception.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Names both the .mo file and the domain passed to openCatalogue and catalogueText; gettext finds
// a file by its domain, so the two have to agree.
constexpr const char* domain = "mofiletest";

// A catalogue of language xx compiled by msgfmt from po's text; its path.
fs::path compiled(const fs::path& folder, const std::string& po) {
    const fs::path source = folder / "xx.po";
    // The empty msgid is the catalogue's header entry, which tells gettext the charset. The stream
    // is a temporary, closed at the end of this statement, so msgfmt below reads a complete file.
    std::ofstream(source) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" << po;
    // The folder/language/LC_MESSAGES/domain.mo layout is where gettext looks, so the same file
    // serves both readers.
    const fs::path mo = folder / "xx" / "LC_MESSAGES" / (std::string(domain) + ".mo");
    fs::create_directories(mo.parent_path());
    const std::string command = "msgfmt -o '" + mo.string() + "' '" + source.string() + "'";
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return mo;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoFile, AnswersAsGettextDoes) {
    testsupport::ScratchFolder folder("mofile");
    const fs::path mo = compiled(folder.path(), R"(msgid "一時停止"
msgstr "Paused"

msgid "残り %d"
msgstr "%d left"

msgid "untranslated"
msgstr ""

msgid "line\nfeed"
msgstr "line\nbreak"

msgid "a"
msgstr "first"

msgid "ab"
msgstr "second"

msgid "abc"
msgstr "すべて"
)");
    const util::MoFile file(mo.string());
    util::openCatalogue(domain, folder.path().string(), "xx");
    // "a", "ab", "abc" and the absent "abcd" are prefixes of one another, as "一時" is of "一時停止", so
    // a comparison that stops at the shorter text gives a wrong answer here.
    for (const char* id : {"一時停止", "残り %d", "untranslated", "line\nfeed", "a", "ab", "abc", "abcd", "",
                           "一時", "not there"}) {
        SCOPED_TRACE(id);
        const char* const found = file.find(id);
        // gettext returns the id itself where it has no translation, while find returns null, so
        // the id stands in for null before comparing.
        EXPECT_STREQ(found != nullptr ? found : id, util::catalogueText(domain, id));
    }
    // The loop above would also accept the id as find's answer; this pins null. msgfmt leaves
    // entries with an empty msgstr out of the file.
    EXPECT_EQ(file.find("untranslated"), nullptr);
}

TEST(MoFile, RefusesWhatIsNoCatalogue) {
    testsupport::ScratchFolder folder("mofile");
    const std::string good = bytesOf(compiled(folder.path(), "msgid \"a\"\nmsgstr \"b\"\n"));
    // 28 bytes are the seven 32-bit words of the .mo header. The patches below write at offsets up
    // to 15, so a shorter file has to stop the test here.
    ASSERT_GE(good.size(), 28u);
    auto withWord = [&good](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"shorter than the header", good.substr(0, 12)},
        {"another magic number", withWord(0, 0x12345678)},
        {"more entries than the file could hold", withWord(8, 0x7fffffff)},
        {"the originals' table past the end", withWord(12, static_cast<std::uint32_t>(good.size()))},
        {"cut in the middle of the texts", good.substr(0, good.size() - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.path() / "bad.mo";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_THROW(util::MoFile(path.string()), util::Exception);
    }
    EXPECT_THROW(util::MoFile((folder.path() / "missing.mo").string()), util::Exception);
}

}  // namespace

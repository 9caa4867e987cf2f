/*
 * Checks the text rows shown for a file's properties, at two levels. The ComposeProperties cases
 * pass in a status and a version block directly and touch no file, while the others write files
 * into a temporary directory and look them up by listing name, by program state or by full path.
 * The fixture switches to UTC before each test, which the expected 7:57 PM depends on.
 */
#include "listing/file_properties.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "listing/file_properties_fixture.h"

namespace kelvarin {
namespace {

using namespace file_properties_test;

// The K figure is the size divided by 1024 and rounded down, without separators: 1023 gives 0K,
// and 123456789 gives 120563K. A size that was not measured is shown as 0 whatever the status
// holds, and its date row keeps only the " at ".
TEST_F(FileProperties, SizeAndDateRows) {
    // Only the thousands separator differs from the default, so the date row is expected to read
    // the same.
    const DisplayLocale german{.thousandsSeparator = "."};
    const struct {
        std::int64_t size;
        bool measured;
        const DisplayLocale& locale;
        const char* text;
    } cases[] = {
        {1023, true, locale, " 1,023 bytes (0K)"},
        {1024, true, locale, " 1,024 bytes (1K)"},
        {0, true, locale, " 0 bytes (0K)"},
        {5000000, false, locale, " 0 bytes (0K)"},
        {123456789, true, locale, " 123,456,789 bytes (120563K)"},
        {1024, true, german, " 1.024 bytes (1K)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PropertyValues v = ComposeProperties("/w/F", {true, c.measured, c.size, kStamp}, std::nullopt, c.locale);
        EXPECT_EQ(v[kSizeValue], c.text);
        EXPECT_EQ(v[kDateValue], c.measured ? " Mar 07, 1997 at 7:57 PM" : "  at ");
    }
}

// The message stands in the description row when the block is absent or has no bytes. Any other
// block, even one that cannot be parsed, leaves that row empty.
TEST_F(FileProperties, TheMessageDependsOnlyOnWhetherABlockWasRead) {
    const FileStatus status{true, true, 10, kStamp};
    const struct {
        const char* name;
        std::optional<Bytes> block;
        bool message;
    } cases[] = {
        {"no block", std::nullopt, true},
        {"empty block", Bytes{}, true},
        {"16-bit block without strings", testsupport::SixteenBitVersionBlock({}), false},
        {"8-bit block without strings", testsupport::EightBitVersionBlock({}), false},
        {"bytes of neither form", Bytes{'x', 'y'}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyValues v = ComposeProperties("/w/F", status, c.block, locale);
        // Relies on the version rows having consecutive numbers from kCompanyValue to
        // kOriginalNameValue.
        for (int row = kCompanyValue; row <= kOriginalNameValue; ++row) {
            EXPECT_EQ(v[row], row == kDescriptionValue && c.message ? kNotAProgram : "") << row;
        }
    }
    // A description the block holds is shown, and an empty one as a lone blank.
    const Bytes block =
        testsupport::SixteenBitVersionBlock({{"040904B0", {{"FileDescription", ""}, {"FileVersion", "2"}}}});
    const PropertyValues v = ComposeProperties("/w/F", status, block, locale);
    // A string that is present gets a leading blank, so an empty one gives " " while a missing one
    // gives "".
    EXPECT_EQ(v[kDescriptionValue], " ");
    EXPECT_EQ(v[kVersionValue], " 2");
}

TEST_F(FileProperties, ListingNameResolvesToTheRealFile) {
    const std::string path = makeProgram("Setup.Exe");
    // Must follow makeProgram, since writing the file sets its time to now.
    testsupport::SetModificationTime(path, kStamp);

    // The listing name is in upper case and padded with blanks; the path row must still show the
    // name as it is on disk, Setup.Exe.
    const PropertyValues v = FilePropertiesIn(dir.path(), "SETUP.EXE    ", locale);
    EXPECT_EQ(v[kPathValue], Row(path));
    EXPECT_EQ(v[kDateValue], " Mar 07, 1997 at 7:57 PM");
    EXPECT_EQ(v[kCompanyValue], " Acme Tools");
    EXPECT_EQ(v[kDescriptionValue], " Setup program");
    EXPECT_EQ(v[kVersionValue], " 4.00.950");
    EXPECT_EQ(v[kInternalNameValue], " SETUP");
    EXPECT_EQ(v[kCopyrightValue], " © Acme 1995");
    EXPECT_EQ(v[kOriginalNameValue], " SETUP.EXE");

    ProgramState state;
    // Taking this directory instead of the chosen one would give the rows of a missing file, and
    // the comparison would fail.
    state.windowsDirectory = "/nonexistent";
    state.systemDirectory = dir.path();
    state.choice = DirectoryChoice::System;
    state.selectedFileName = "SETUP.EXE";
    EXPECT_EQ(SelectedFileProperties(state, locale), v);
}

TEST_F(FileProperties, NamesThatReachNoFileShowAFileThatDoesNotExist) {
    // The watched directory is a subdirectory, so that ".." would reach a real program.
    testsupport::TempDirectory outer;
    const std::string watched = (outer / "watched");
    ASSERT_TRUE(std::filesystem::create_directory(watched));
    testsupport::WriteBytes((outer / "SECRET.EXE"),
                            testsupport::BuildPe({false, testsupport::SixteenBitVersionBlock({}), 0}).bytes);
    ASSERT_TRUE(std::filesystem::create_directory(watched + "/SUB"));

    const struct {
        const char* name;
        std::string selected;
    } cases[] = {
        {"vanished", "GONE.EXE   "},
        {"parent", ".."},
        {"self", "."},
        {"slash", "../SECRET.EXE"},
        {"NUL", std::string("SECRET.EXE\0x", 12)},
        {"a directory", "SUB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Trailing blanks are cut before joining, so "GONE.EXE   " is expected as GONE.EXE, while
        // ".." and the slash stay in the path row as given.
        const std::string shown = JoinPath(watched, c.selected.substr(0, c.selected.find_last_not_of(' ') + 1));
        EXPECT_EQ(FilePropertiesIn(watched, c.selected, locale), Missing(shown));
    }
}

TEST_F(FileProperties, PathGivenDirectly) {
    // The second argument asks for a PE32+ file, whose version strings must read the same as those
    // of a 32-bit one.
    const std::string program = makeProgram("tool64.exe", true);
    const PropertyValues v = FilePropertiesOfPath(program, locale);
    EXPECT_EQ(v[kPathValue], Row(program));
    EXPECT_EQ(v[kVersionValue], " 4.00.950");
    EXPECT_EQ(v[kDescriptionValue], " Setup program");

    const std::string script = JoinPath(dir.path(), "run.sh");
    testsupport::MakeFile(script, 1024, kStamp);
    const PropertyValues s = FilePropertiesOfPath(script, locale);
    EXPECT_EQ(s[kSizeValue], " 1,024 bytes (1K)");
    EXPECT_EQ(s[kDescriptionValue], kNotAProgram);

    EXPECT_EQ(FilePropertiesOfPath(JoinPath(dir.path(), "gone"), locale), Missing(JoinPath(dir.path(), "gone")));
    // A directory exists but is shown with the same rows as a missing file.
    EXPECT_EQ(FilePropertiesOfPath(dir.path(), locale), Missing(dir.path()));
}

}  // namespace
}  // namespace kelvarin

#include "platform/program_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "common/path_join.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

// A prefix laid out as `cmake --install` lays it out, a build tree and a copy
// of its own: where the executable is decides where help and baselines are,
// whichever help documents exist.
struct LayoutCase {
    const char* what;
    const char* executableDirectory;  // relative to <root>
    bool marker;                      // the build tree's marker beside the executable
    bool shared;                      // <root>/share/kelvarin exists
    bool helpShared;                  // <root>/share/kelvarin/kelvarin.html
    const char* state;
    bool installed;
    const char* helpDirectory;  // relative to <root>
    const char* dataDirectory;  // relative to <root>, the state directory when it starts with '/', none when empty
};

// GoogleTest finds this function by its name and prints the label instead of the struct's raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// `relative` ("share/kelvarin") inside `root`, with this platform's separators.
std::string Under(const TempDirectory& root, const std::string& relative) {
    std::string path = root.path();
    // For "share/kelvarin" the first round appends the 5 characters before the slash and moves
    // start to 6. The second finds no slash, so min turns npos into the length, 14, and start
    // becomes 15, which ends the loop.
    for (std::size_t start = 0; start <= relative.size();) {
        const std::size_t slash = std::min(relative.find('/', start), relative.size());
        path = JoinPath(path, relative.substr(start, slash - start));
        start = slash + 1;
    }
    return path;
}

class ProgramFilesLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramFilesLayout, decidesFromTheExecutablesPlace) {
    const LayoutCase& c = GetParam();
    TempDirectory root;
    std::filesystem::create_directories(Under(root, c.executableDirectory));
    MakeFile(Under(root, std::string(c.executableDirectory) + "/kelvarin.html"), 10, 0);
    if (c.marker) MakeFile(Under(root, std::string(c.executableDirectory) + "/kelvarin-build-tree"), 10, 0);
    if (c.shared) std::filesystem::create_directories(root / "share/kelvarin");
    if (c.helpShared) MakeFile(root / "share/kelvarin/kelvarin.html", 10, 0);

    const ProgramFiles files = LocateProgramFiles(Under(root, c.executableDirectory), c.state);
    EXPECT_EQ(files.installed, c.installed);
    EXPECT_EQ(files.helpDirectory, Under(root, c.helpDirectory));
    if (c.dataDirectory[0] == '\0') {
        EXPECT_EQ(files.dataDirectory, "");
        EXPECT_NE(files.problem.find("give one with --data-dir"), std::string::npos) << files.problem;
    } else {
        EXPECT_EQ(files.dataDirectory,
                  c.dataDirectory[0] == '/' ? std::string(c.dataDirectory) : Under(root, c.dataDirectory));
        EXPECT_EQ(files.problem, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFilesLayout,
    testing::Values(
        LayoutCase{"installed", "bin", false, true, true, "/state/kelvarin", true, "share/kelvarin", "/state/kelvarin"},
        // The help document beside it is no build tree; nor does a missing
        // shared one make an installed copy write into bin/.
        LayoutCase{"installed without its help document", "bin", false, true, false, "/state/kelvarin", true,
                   "share/kelvarin", "/state/kelvarin"},
        LayoutCase{"installed, no state directory", "bin", false, true, true, "", true, "share/kelvarin", ""},
        LayoutCase{"build tree", "build", true, false, false, "/state/kelvarin", false, "build", "build"},
        LayoutCase{"build tree in a bin beside a share directory", "bin", true, true, true, "/state/kelvarin", false,
                   "bin", "bin"},
        LayoutCase{"a bin directory without share/kelvarin", "bin", false, false, false, "/state/kelvarin", false,
                   "bin", "bin"},
        LayoutCase{"a program directory of its own", "Kelvarin", false, true, true, "/state/kelvarin", false,
                   "Kelvarin", "Kelvarin"}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

// A copy the Windows installer put in place has its help beside it, as a
// portable copy has, and the installer's marker: only the marker sends its
// baselines to the state directory.
TEST(ProgramFilesMarker, sendsAnInstalledCopysBaselinesToTheStateDirectory) {
    for (const bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "installer's copy" : "portable copy");
        TempDirectory root;
        std::filesystem::create_directories(root / "Kelvarin");
        MakeFile(root / "Kelvarin/kelvarin.html", 10, 0);
        if (marker) MakeFile(root / "Kelvarin/kelvarin.installed", 0, 0);

        const std::string program = Under(root, "Kelvarin");
        const ProgramFiles files = LocateProgramFiles(program, "/state/Kelvarin");
        EXPECT_EQ(files.installed, marker);
        EXPECT_EQ(files.helpDirectory, program);
        EXPECT_EQ(files.dataDirectory, marker ? "/state/Kelvarin" : program);
    }
}

TEST(UserStateDirectory, followsXdgStateHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Relative paths are passed over: "state" falls back to the home directory, and a relative
    // home gives an empty result. A trailing slash is not doubled.
    const Case cases[] = {
        {"/var/state", "/home/ann", "/var/state/kelvarin"},
        {"/var/state/", "/home/ann", "/var/state/kelvarin"},
        {"", "/home/ann", "/home/ann/.local/state/kelvarin"},
        {nullptr, "/home/ann/", "/home/ann/.local/state/kelvarin"},
        {"state", "/home/ann", "/home/ann/.local/state/kelvarin"},
        {nullptr, "home/ann", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_STATE_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserStateDirectory(c.xdg, c.home), c.expected);
    }
}

}  // namespace
}  // namespace kelvarin

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/json_text.h"
#include "cli_process.h"
#include "common/text.h"
#include "listing/file_properties.h"
#include "listing/grid_lines.h"
#include "listing/listing_row.h"
#include "listing/session.h"
#include "support/executable_builder.h"
#include "support/temp_directory.h"

namespace kelvarin::testsupport {
namespace {

constexpr std::int64_t kThen = 1000000000;  // Sep 2001

// A watched directory pair and a data directory, with the tool pointed at them.
struct Scene {
    TempDirectory tree;
    std::string windows = makeDirectory("windows");
    std::string system = makeDirectory("system");
    std::string data = makeDirectory("data");

    std::string makeDirectory(const std::string& name) const {
        std::filesystem::create_directory((tree / name));
        return (tree / name);
    }

    ProcessResult run(std::vector<std::string> args, ProcessLimits limits = {}) const {
        // The trailing slash must not matter.
        args.insert(args.begin(), {"--windows-dir", windows + "/", "--system-dir", system, "--data-dir", data});
        return RunCli(args, limits);
    }

    // Four remembered files plus the two the scan never reports.
    // `dir` is "windows" or "system".
    void writeBaselineFiles(const std::string& dir) const {
        MakeFile(tree / dir + "/a.txt", 10, kThen);
        MakeFile(tree / dir + "/b.dll", 20, kThen);
        MakeFile(tree / dir + "/c.ini", 30, kThen);
        MakeFile(tree / dir + "/gone.sys", 40, kThen);
        MakeFile(tree / dir + "/WIN386.SWP", 50, kThen);
        MakeFile(tree / dir + "/internet.txt", 60, kThen);
    }
    // One of each change, and changes that must stay unreported.
    void changeFiles(const std::string& dir) const {
        MakeFile(tree / dir + "/a.txt", 10, kThen + 1);
        MakeFile(tree / dir + "/b.dll", 21, kThen);
        std::filesystem::remove((tree / dir + "/gone.sys"));
        MakeFile(tree / dir + "/new.exe", 5, kThen);
        MakeFile(tree / dir + "/WIN386.SWP", 51, kThen);
        MakeFile(tree / dir + "/internet.log", 1, kThen);
    }

    ProgramState state(DirectoryChoice choice) const {
        ProgramState s;
        s.windowsDirectory = windows;
        s.systemDirectory = system;
        s.programDirectory = data;
        s.choice = choice;
        return s;
    }
};

class CliTest : public ::testing::Test, public Scene {};

struct ExitCase {
    const char* what;
    std::function<void(Scene&)> setUp;  // runs after the baseline was created
    std::vector<std::string> args;
    int status;
    const char* stderrHolds;
    ProcessLimits limits{};
};

TEST_F(CliTest, exitStatuses_sayWhatHappened) {
    const std::vector<ExitCase> cases = {
        {"nothing changed", nullptr, {"scan"}, 0, "6 Files", {}},
        {"changes", [](Scene& t) { t.changeFiles("windows"); }, {"scan"}, 1, "4 changes", {}},
        {"unknown option", nullptr, {"scan", "--fast"}, 2, "unknown option '--fast'", {}},
        {"missing value", nullptr, {"scan", "--json", "--path"}, 2, "--path needs a file", {}},
        {"unknown command", nullptr, {"rescan"}, 2, "unknown command 'rescan'", {}},
        {"save outside scan", nullptr, {"list", "--save"}, 2, "--save belongs to scan", {}},
        {"info of both", nullptr, {"info", "A.TXT", "--path", "/etc/hosts"}, 2, "not both", {}},
        {"info of a missing file", nullptr, {"info", "NOSUCH.DLL"}, 2, "there is no file NOSUCH.DLL", {}},
        {"unreadable directory",
         [](Scene& t) { std::filesystem::remove_all(t.windows); },
         {"scan"},
         2,
         "Cannot read the directory",
         {}},
        {"damaged baseline",
         [](Scene& t) { WriteBytes(t.data + "/windows.bsl", std::string(1, char{0x01})); },
         {"scan"},
         2,
         "damaged",
         {}},
        // Changes are found, but the save fails: the error wins.
        {"unwritable baseline",
         [](Scene& t) { t.changeFiles("windows"); },
         {"scan", "--save"},
         2,
         "could not be saved",
         {100}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene t;
        t.writeBaselineFiles("windows");
        const ProcessResult created = t.run({"scan"});
        ASSERT_EQ(created.status, 0) << created.err;
        ASSERT_NE(created.err.find("created the baseline"), std::string::npos) << created.err;
        if (c.setUp) c.setUp(t);
        const std::uintmax_t sizeBefore = std::filesystem::file_size(t.data + "/windows.bsl");

        const ProcessResult r = t.run(c.args, c.limits);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.stderrHolds), std::string::npos) << r.err;
        // A failed command leaves the baseline as it was.
        EXPECT_EQ(std::filesystem::file_size(t.data + "/windows.bsl"), sizeBefore);
    }
}

TEST_F(CliTest, firstRunThatCannotWrite_isAnError) {
    writeBaselineFiles("windows");
    std::filesystem::remove_all(data);
    const ProcessResult r = run({"scan"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
}

// The tool's lines must be the change report the window shows: the same
// Session::scan over the same directory and baseline.
TEST_F(CliTest, scanLines_areTheCoreChangeEntries) {
    for (const DirectoryChoice choice : {DirectoryChoice::Windows, DirectoryChoice::System}) {
        const bool isSystem = choice == DirectoryChoice::System;
        SCOPED_TRACE(isSystem ? "System" : "Windows");
        const std::string dir = isSystem ? "system" : "windows";
        std::vector<std::string> args{"scan"};
        if (isSystem) args.push_back("--system");

        writeBaselineFiles(dir);
        ASSERT_EQ(run(args).status, 0);
        changeFiles(dir);
        const ProcessResult r = run(args);
        ASSERT_EQ(r.status, 1) << r.err;

        Session session(state(choice));
        ASSERT_TRUE(session.load().warnings.empty());
        Grid report(kReportColumns);
        const ScanResult result = session.scan(report);
        ASSERT_TRUE(result.status);
        std::vector<std::string> expected;
        for (int row = 0; row < result.changeCount; ++row) {
            expected.push_back(GridLine(report, row) + " " + report.cell(row, kStatusColumn));
        }
        // The scenario has one of each change and the report has padding rows
        // the tool must leave out.
        ASSERT_EQ(result.changeCount, 4);
        ASSERT_GT(report.rows(), result.changeCount);
        EXPECT_EQ(Lines(r.out), expected);
        // Cells copied from the baseline keep their padding: 40 + 10 + 30.
        EXPECT_EQ(expected[0].size(), 80u + std::string(" CHANGED").size());
    }
}

TEST_F(CliTest, saveThenScan_reportsNothing) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"scan"}).status, 0);
    changeFiles("windows");
    const ProcessResult saved = run({"scan", "--save"});
    EXPECT_EQ(saved.status, 1) << saved.err;
    EXPECT_EQ(Lines(saved.out).size(), 4u);

    const ProcessResult again = run({"scan"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");

    // list shows the saved baseline as Copy would, one line per entry.
    Session session(state(DirectoryChoice::Windows));
    ASSERT_TRUE(session.load().warnings.empty());
    std::vector<std::string> expected;
    for (int row = 0; row < session.listing().rows(); ++row) expected.push_back(GridLine(session.listing(), row));
    const ProcessResult listed = run({"list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(Lines(listed.out), expected);
}

struct ReadOnlyRun {
    const char* what;
    std::function<void(Scene&)> prepare;  // makes data/windows.bsl
    std::vector<std::string> args;
    int status;
    const char* stderrHolds;
};

TEST_F(CliTest, readOnlyCommands_writeNothing_andCreateNothingThroughALink) {
    const std::vector<ReadOnlyRun> cases = {
        {"list over a 0-byte baseline", [](Scene& t) { WriteBytes(t.data + "/windows.bsl", ""); }, {"list"}, 0, ""},
        {"list over a dangling link",
         [](Scene& t) { std::filesystem::create_symlink("../outside.bsl", t.data + "/windows.bsl"); },
         {"list"},
         2,
         "windows.bsl is a symbolic link to ../outside.bsl, which does not exist"},
        {"scan over a dangling link",
         [](Scene& t) { std::filesystem::create_symlink("../outside.bsl", t.data + "/windows.bsl"); },
         {"scan"},
         2,
         "windows.bsl is a symbolic link to ../outside.bsl, which does not exist"},
        {"scan --save over a dangling link",
         [](Scene& t) { std::filesystem::create_symlink("../outside.bsl", t.data + "/windows.bsl"); },
         {"scan", "--save"},
         2,
         "windows.bsl is a symbolic link to ../outside.bsl, which does not exist"},
    };
    for (const ReadOnlyRun& c : cases) {
        SCOPED_TRACE(c.what);
        Scene t;
        t.writeBaselineFiles("windows");
        c.prepare(t);
        const std::vector<std::string> treeBefore = DirectoryNames(t.tree.path());
        const ProcessResult r = t.run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.stderrHolds), std::string::npos) << r.err;
        EXPECT_EQ(DirectoryNames(t.tree.path()), treeBefore) << "nothing created outside the data directory";
        EXPECT_EQ(DirectoryNames(t.data), std::vector<std::string>{"windows.bsl"});
        if (std::filesystem::is_regular_file(t.data + "/windows.bsl")) {
            EXPECT_EQ(ReadBytes(t.data + "/windows.bsl"), "") << "nothing written";
        }
    }
}

TEST_F(CliTest, sizeOfElevenDigits_isTrueInJson_andSilentOnceSaved) {
    ASSERT_EQ(run({"scan"}).status, 0);
    MakeFile(windows + "/huge.img", 10'000'000'000, kThen);  // sparse
    const ProcessResult found = run({"scan", "--json", "--save"});
    ASSERT_EQ(found.status, 1) << found.err;
    const nlohmann::json entries = nlohmann::json::parse(found.out);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at("size"), 10'000'000'000);
    for (int scan = 0; scan < 2; ++scan) {
        const ProcessResult again = run({"scan"});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, "");
    }
}

std::vector<std::string> DecodedNames(const std::string& document, const char* status) {
    const nlohmann::json parsed = nlohmann::json::parse(document);
    std::vector<std::string> names;
    for (const nlohmann::json& entry : parsed) {
        if (status == nullptr ? entry.at("status").is_null() : entry.at("status") == status) {
            names.push_back(cli::BytesFromJsonText(entry.at("name").get<std::string>()));
        }
    }
    return names;
}

TEST_F(CliTest, json_roundTripsNamesWithBlanksAndNonAsciiBytes) {
    const std::vector<std::string> names = {
        "with blanks.txt",
        " leading blank",
        "caf\xc3\xa9 utf8.txt",  // well-formed UTF-8
        "caf\xe9 latin1.txt",    // a byte that is no UTF-8
        "\xef\x9e\x80 escape",   // the character the mapping uses for byte 0x80
        // Cut to 40 bytes in the baseline, inside the two-byte character.
        std::string(39, 'l') + "\xc3\xa9" + "tail",
    };
    ASSERT_EQ(run({"scan"}).status, 0);
    for (const std::string& name : names) MakeFile(tree / "windows/" + name, 3, kThen);

    const ProcessResult scanned = run({"scan", "--json", "--save"});
    ASSERT_EQ(scanned.status, 1) << scanned.err;
    std::set<std::string> expectedNew;
    for (const std::string& name : names) expectedNew.insert(ToUpperAscii(name));
    const std::vector<std::string> newNames = DecodedNames(scanned.out, "NEW");
    EXPECT_EQ(std::set<std::string>(newNames.begin(), newNames.end()), expectedNew);
    // Well-formed UTF-8 is written as itself, not escaped.
    EXPECT_NE(scanned.out.find("CAF\xc3\xa9 UTF8.TXT"), std::string::npos);

    const ProcessResult listed = run({"list", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> expectedStored;
    for (const std::string& name : names) expectedStored.insert(ToUpperAscii(name.substr(0, 40)));
    const std::vector<std::string> stored = DecodedNames(listed.out, nullptr);
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), expectedStored);
    for (const nlohmann::json& entry : nlohmann::json::parse(listed.out)) EXPECT_EQ(entry.at("size"), 3);
}

// The nine rows come from the dialog's own function; the value's leading
// blank becomes the separator after the colon.
TEST_F(CliTest, info_printsTheDialogRows) {
    const Bytes block = SixteenBitVersionBlock(
        {{"040904B0",
          {{"CompanyName", "Kelvarin Test Co"}, {"FileVersion", "1.2.3"}, {"LegalCopyright", "caf\xc3\xa9"}}}});
    WriteBytes(windows + "/Tool.exe", BuildPe({false, block, 0}).bytes);
    const PropertyValues values = FilePropertiesIn(windows, "TOOL.EXE", DisplayLocale::American());

    // Named as the listing names it, upper-cased, and in any case.
    for (const char* name : {"TOOL.EXE", "tool.exe"}) {
        SCOPED_TRACE(name);
        const ProcessResult r = run({"info", name});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> expected = {
            "File Name:" + values[kPathValue],
            "File Date/Time:" + values[kDateValue],
            "File Size:" + values[kSizeValue],
            "Company Name: Kelvarin Test Co",
            "File Description:",
            "File Version: 1.2.3",
            "Internal Name:",
            "Legal Copyright: caf\xc3\xa9",
            "Original File Name:",
        };
        EXPECT_EQ(Lines(r.out), expected);
    }

    const ProcessResult json = run({"info", "--path", windows + "/Tool.exe", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json.out);
    std::vector<std::string> captions;
    for (const auto& [caption, value] : object.items()) captions.push_back(caption);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"File Name", "File Date/Time", "File Size", "Company Name", "File Description",
                                        "File Version", "Internal Name", "Legal Copyright", "Original File Name"}));
    EXPECT_EQ(object["File Name"], windows + "/Tool.exe");
    EXPECT_EQ(object["File Version"], "1.2.3");
    EXPECT_EQ(object["Legal Copyright"], "caf\xc3\xa9");
    EXPECT_EQ(object["File Description"], "");
}

}  // namespace
}  // namespace kelvarin::testsupport

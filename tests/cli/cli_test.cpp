/*
 * Runs the built command-line tool against throwaway directories and checks its exit status, both
 * output streams and the baseline file it leaves. The usual path is to write the files, run init,
 * alter the files and scan, in that order, because init records what is there at that moment. A
 * scan's status 0 means nothing changed, 1 means changes were found and 2 means an error. Expected
 * times are literal text, so they rest on the UTC zone and C locale that the test environment sets
 * for the children.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/json_text.h"
#include "cli_environment.h"
#include "cli_process.h"
#include "support/executable_builder.h"
#include "support/temp_directory.h"

namespace kelvarin::testsupport {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kThen = 1006739200;              // 2001-11-26T01:46:40 UTC
// Twelve hours on, the 12-hour clock shows the same digits, so the stored stamps of the two times
// differ in AM and PM alone.
constexpr std::int64_t kAfternoon = kThen + 12 * 3600;  // 2001-11-26T13:46:40 UTC

// A baseline file made byte by byte: the count record, then one 80-byte
// record per entry (name 40, size 10, stamp 30, blank-padded).
std::string BaselineBytes(int count, const std::vector<std::array<std::string, 3>>& entries) {
    // The count sits in the first two bytes, low byte first: 300 gives 0x2C, 0x01. It is taken as
    // given, not from the entries, so a test can make a file whose count and records disagree.
    std::string bytes(80, '\0');
    bytes[0] = static_cast<char>(count & 0xFF);
    bytes[1] = static_cast<char>((count >> 8) & 0xFF);
    for (const auto& [name, size, stamp] : entries) {
        // A field longer than its width would make the unsigned subtraction wrap and the string
        // constructor throw, so names must fit 40 bytes, sizes 10 and stamps 30.
        bytes += name + std::string(40 - name.size(), ' ');
        bytes += size + std::string(10 - size.size(), ' ');
        bytes += stamp + std::string(30 - stamp.size(), ' ');
    }
    return bytes;
}

// A watched directory pair and a data directory, with the tool pointed at them.
struct Scene {
    // Declared first, because the initialisers of the directories below create them inside it; it
    // is also destroyed last.
    TempDirectory tree;
    std::string windows = makeDirectory("windows");
    std::string system = makeDirectory("system");
    std::string data = makeDirectory("data");

    std::string makeDirectory(const std::string& name) const {
        std::filesystem::create_directory(tree / name);
        return tree / name;
    }
    // The Windows directory's baseline; under --system the tool uses system.bsl in the same data
    // directory.
    std::string baseline() const { return data + "/windows.bsl"; }

    // Puts the three directory options ahead of the command, so args starts with the command
    // itself. Tests that need another directory call RunCli() directly.
    ProcessResult run(std::vector<std::string> args, ChildSetup setup = {}) const {
        // The trailing slash must not matter.
        args.insert(args.begin(), {"--windows-dir", windows + "/", "--system-dir", system, "--data-dir", data});
        return RunCli(args, setup);
    }

    // Remembered files, two of them never reported.
    void writeBaselineFiles(const std::string& dir) const {
        // Six files with six different sizes, 210 bytes together. Run this before init, so that
        // they are what the baseline remembers.
        MakeFile(tree / dir + "/a.txt", 10, kThen);
        MakeFile(tree / dir + "/b.dll", 20, kAfternoon);
        MakeFile(tree / dir + "/gone.sys", 40, kThen);
        MakeFile(tree / dir + "/Mixed.Ini", 30, kThen);
        MakeFile(tree / dir + "/WIN386.SWP", 50, kThen);
        MakeFile(tree / dir + "/internet.txt", 60, kThen);
    }
    // Each status, names with a backslash, TAB, newline and ESC, and changes
    // that stay unreported.
    void changeFiles(const std::string& dir) const {
        // One second later at the same size: the time alone makes this a change. The next file,
        // b.dll, keeps its time and grows from 20 to 21 bytes, so the size alone does.
        MakeFile(tree / dir + "/a.txt", 10, kThen + 1);
        MakeFile(tree / dir + "/b.dll", 21, kAfternoon);
        std::filesystem::remove(tree / dir + "/gone.sys");
        MakeFile(tree / dir + "/Mixed.Ini", 31, kThen);
        MakeFile(tree / dir + "/back\\slash", 1, kAfternoon);
        MakeFile(tree / dir + "/esc\x1b[31m.txt", 2, kAfternoon);
        MakeFile(tree / dir + "/line\nbreak.txt", 3, kAfternoon);
        MakeFile(tree / dir + "/new\tone.exe", 4, kAfternoon);
        // WIN386.SWP grows and internet.log is new, yet neither is reported. That leaves eight
        // changes among the ten files now present: three changed, one missing and four new.
        MakeFile(tree / dir + "/WIN386.SWP", 51, kThen);
        MakeFile(tree / dir + "/internet.log", 1, kThen);
    }
};

// Inheriting Scene lets a test body use run(), windows or baseline() directly, with a tree of its
// own for each test.
class CliTest : public ::testing::Test, public Scene {};

// One row of the exit status table. Rows are filled by position, so a new field belongs at the end
// with a default, or the existing rows shift.
struct ExitCase {
    const char* what;
    bool initFirst;                     // run `init` before the case
    std::function<void(Scene&)> setUp;  // runs after that
    std::vector<std::string> args;
    int status;
    const char* stderrHolds;  // nullptr: stderr must be empty
    // Also filled by position: {100} limits files to 100 bytes, {0, Stream::DevFull} sends stdout
    // to the full device, and a fifth value of true drops root.
    ChildSetup setup{};
    const char* stderrLacks = nullptr;
};

// Replaces the baseline by something else at its path.
void MakeFifoBaseline(Scene& t) {
    // Removing a path that does not exist is no error, so this works with or without an earlier
    // init.
    std::filesystem::remove(t.baseline());
    ASSERT_EQ(mkfifo(t.baseline().c_str(), 0600), 0);
}
void MakeLinkedBaseline(Scene& t) {
    // Needs an earlier init, since renaming a missing file throws. The link's target is relative
    // to the data directory that holds the link, so ../elsewhere.bsl is the file just moved into
    // the tree's root.
    std::filesystem::rename(t.baseline(), t.tree / "elsewhere.bsl");
    std::filesystem::create_symlink("../elsewhere.bsl", t.baseline());
}

// Each row prepares a scene, runs one command and states its outcome. The rows with a 100-byte
// file limit act as a full disk: a baseline of six files takes 80 + 6 * 80 = 560 bytes, so writing
// it fails partway.
TEST_F(CliTest, exitStatuses_sayWhatHappened) {
    const auto changed = [](Scene& t) { t.changeFiles("windows"); };
    const std::vector<ExitCase> cases = {
        {"init", false, nullptr, {"init"}, 0, "made the baseline"},
        {"init twice", true, nullptr, {"init"}, 2, "exists already and was left as it is; 'kelvarin-cli scan --save "},
        {"init over an unreadable directory",
         false,
         [](Scene& t) { std::filesystem::remove_all(t.windows); },
         {"init"},
         2,
         "No such file or directory, so no baseline was made for it."},
        {"scan without a baseline", false, nullptr, {"scan"}, 2, "; run 'kelvarin-cli init --windows-dir "},
        {"list without a baseline", false, nullptr, {"list", "--system"}, 2, "; run 'kelvarin-cli init --system --windows-dir "},
        {"nothing changed", true, nullptr, {"scan"}, 0, "6 Files [.MB], 0 changes"},
        {"quiet, nothing changed", true, nullptr, {"scan", "-q"}, 0, nullptr},
        {"quiet, changes", true, changed, {"scan", "--quiet"}, 1, nullptr},
        {"quiet init", false, nullptr, {"init", "-q"}, 0, nullptr},
        {"changes", true, changed, {"scan"}, 1, "10 Files [.MB], 8 changes"},
        {"changes to a full stdout", true, changed, {"scan"}, 2, "could not be written", {0, Stream::DevFull}},
        {"a closed stdout", true, changed, {"scan", "-q"}, 2, "could not be written", {0, Stream::Closed}},
        {"help to a full stdout", false, nullptr, {"--help"}, 2, "could not be written", {0, Stream::DevFull}},
        {"summary to a full stderr", true, nullptr, {"scan"}, 2, "", {0, Stream::Captured, Stream::DevFull}},
        {"unknown option", true, nullptr, {"scan", "--fast"}, 2, "unknown option '--fast'; try"},
        {"unknown short option", true, nullptr, {"scan", "-qx"}, 2, "unknown option '-qx'"},
        {"missing value", true, nullptr, {"scan", "--json", "--path"}, 2, "--path needs a file"},
        {"unknown command", true, nullptr, {"rescan"}, 2, "unknown command 'rescan'"},
        {"save outside scan", true, nullptr, {"list", "--save"}, 2, "--save belongs to scan"},
        {"-z with --json", true, nullptr, {"scan", "-z", "--json"}, 2, "cannot be used together"},
        {"info of both", true, nullptr, {"info", "A.TXT", "--path", "/etc/hosts"}, 2, "not both"},
        {"info of a missing file", true, nullptr, {"info", "NOSUCH.DLL"}, 2, "there is no file NOSUCH.DLL"},
        {"unreadable directory",
         true,
         [](Scene& t) { std::filesystem::remove_all(t.windows); },
         {"scan"},
         2,
         "Cannot read the directory"},
        {"damaged baseline",
         true,
         [](Scene& t) { WriteBytes(t.baseline(), std::string(1, char{0x01})); },
         {"scan"},
         2,
         "nothing was compared"},
        {"list of a damaged baseline",
         true,
         [](Scene& t) {
             // One entry more counted than stored.
             std::string bytes = ReadBytes(t.baseline());
             // The count goes from 6 to 7 while six records remain, so the seventh is missing.
             bytes[0] = static_cast<char>(bytes[0] + 1);
             WriteBytes(t.baseline(), bytes);
         },
         {"list"},
         2,
         "is damaged"},
        // Changes are found, but the save fails: the error wins.
        {"unwritable baseline", true, changed, {"scan", "--save"}, 2,
         "could not be saved: File too large. The previous baseline is unchanged.", {100}},
        {"init onto a full disk", false, nullptr, {"init"}, 2, "could not be saved: File too large. No baseline was made.",
         {100}},
        // Changes accepted must have been reported somewhere.
        {"save with a full stdout", true, changed, {"scan", "--save"}, 2,
         "the report could not be written, so the baseline", {0, Stream::DevFull}},
        {"JSON save with a full stdout", true, changed, {"scan", "--save", "--json"}, 2,
         "the report could not be written, so the baseline", {0, Stream::DevFull}},
        {"a zeroed entry count before whole records",
         true,
         [](Scene& t) {
             std::string bytes = ReadBytes(t.baseline());
             // Both count bytes are cleared while the six records stay, which must not pass for an
             // empty baseline.
             bytes[0] = bytes[1] = 0;
             WriteBytes(t.baseline(), bytes);
         },
         {"scan"},
         2,
         "is damaged: its entry count is 0, but 6 complete entries follow"},
        // Never blocks, never read through, never advised to be deleted.
        {"scan over a FIFO", true, MakeFifoBaseline, {"scan"}, 2, "windows.bsl is a FIFO, not a regular file", {},
         "delete"},
        {"list over a FIFO", true, MakeFifoBaseline, {"list"}, 2, "windows.bsl is a FIFO, not a regular file"},
        {"save over a FIFO", true, MakeFifoBaseline, {"scan", "--save"}, 2, "windows.bsl is a FIFO"},
        {"init over a FIFO", false, MakeFifoBaseline, {"init"}, 2, "windows.bsl exists already"},
        {"list through a link to a baseline", true, MakeLinkedBaseline, {"list"}, 2,
         "windows.bsl is a symbolic link to ../elsewhere.bsl; nothing was read"},
        {"save through a link to a baseline", true, MakeLinkedBaseline, {"scan", "--save"}, 2,
         "windows.bsl is a symbolic link to ../elsewhere.bsl; nothing was read", {}, "delete"},
        // The watched directory may be read but not searched: its files are
        // listed and none can be measured, so nothing is compared.
        {"files that cannot be measured",
         true,
         [](Scene& t) {
             // The other user has to get through the tree's root to reach the directories in it,
             // hence read and search for everyone here.
             std::filesystem::permissions(t.tree.path(), std::filesystem::perms::owner_all |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::group_exec |
                                                             std::filesystem::perms::others_read |
                                                             std::filesystem::perms::others_exec);
             // Read without search: the names can be listed but no file can be examined. Root
             // ignores these bits, so the row also asks for the child to run without root.
             std::filesystem::permissions(t.windows, std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
         },
         {"scan"},
         2,
         "could not be measured",
         {0, Stream::Captured, Stream::Captured, 0, true}},
        {"a baseline that is a directory",
         true,
         [](Scene& t) {
             std::filesystem::remove(t.baseline());
             std::filesystem::create_directory(t.baseline());
         },
         {"scan"},
         2,
         "windows.bsl is a directory, not a regular file; nothing was read from it or written to it.",
         {},
         "delete"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each row, separate from the fixture's, so that no row sees what an
        // earlier one left behind.
        Scene t;
        t.writeBaselineFiles("windows");
        if (c.initFirst) {
            ASSERT_EQ(t.run({"init"}).status, 0);
        }
        if (c.setUp) c.setUp(t);
        // What is at the baseline's path, and (a regular file's) bytes; a link's
        // target is the file the scene moved away.
        const auto kind = [&t] { return std::filesystem::symlink_status(t.baseline()).type(); };
        // Taken with symlink_status, which does not follow a link, so a link counts as itself and
        // replacing it by a regular file would show.
        const std::filesystem::file_type kindBefore = kind();
        const bool hadBaseline = kindBefore != std::filesystem::file_type::not_found;
        // For a link the bytes to guard are those of its target, which a save writing through the
        // link would alter.
        const std::string bytesOf = kindBefore == std::filesystem::file_type::symlink ? t.tree / "elsewhere.bsl"
                                                                                      : t.baseline();
        // False for a FIFO or a directory. Opening a FIFO to read would block the test, as nothing
        // writes to it.
        const bool readable = std::filesystem::is_regular_file(bytesOf);
        const std::string before = readable ? ReadBytes(bytesOf) : std::string();

        const ProcessResult r = t.run(c.args, c.setup);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.stderrHolds == nullptr) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.stderrHolds), std::string::npos) << r.err;
        }
        if (c.stderrLacks != nullptr) {
            EXPECT_EQ(r.err.find(c.stderrLacks), std::string::npos) << r.err;
        }
        // Relies on the command being the first argument, which holds for every row.
        const bool made = c.args[0] == "init" && r.status == 0;
        if (hadBaseline) {
            // No row contains a save that succeeds, so whatever stood at the path before must
            // still be there, of the same kind and with the same bytes.
            EXPECT_EQ(kind(), kindBefore);
            if (readable) {
                EXPECT_EQ(ReadBytes(bytesOf), before) << "a failed or read-only command leaves the baseline alone";
            }
        } else {
            EXPECT_EQ(std::filesystem::exists(t.baseline()), made) << "only a successful init makes a baseline";
        }
    }
}

// The records of the scene's changes, as literal text: the core's change
// report is not consulted, so a fault in it shows here.
const char* const kScanLines =
    "CHANGED\ta.txt\t10\t2001-11-26T01:46:40\t10\t2001-11-26T01:46:41\n"
    "CHANGED\tb.dll\t20\t2001-11-26T13:46:40\t21\t2001-11-26T13:46:40\n"
    "MISSING\tGONE.SYS\t40\t2001-11-26T01:46:40\t\t\n"
    "CHANGED\tMixed.Ini\t30\t2001-11-26T01:46:40\t31\t2001-11-26T01:46:40\n"
    "NEW\tback\\\\slash\t\t\t1\t2001-11-26T13:46:40\n"
    "NEW\tesc\\x1b[31m.txt\t\t\t2\t2001-11-26T13:46:40\n"
    "NEW\tline\\nbreak.txt\t\t\t3\t2001-11-26T13:46:40\n"
    "NEW\tnew\\tone.exe\t\t\t4\t2001-11-26T13:46:40\n";

TEST_F(CliTest, scanRecords_areTheChangesAsLiteralText) {
    for (const bool isSystem : {false, true}) {
        SCOPED_TRACE(isSystem ? "System" : "Windows");
        const std::string dir = isSystem ? "system" : "windows";
        // Empty for the Windows directory, which is the tool's choice when no option names one.
        const std::vector<std::string> choice =
            isSystem ? std::vector<std::string>{"--system"} : std::vector<std::string>{};
        // Takes the arguments by value, so each call adds the choice to its own copy and the
        // command stays first.
        auto with = [&](std::vector<std::string> args) {
            args.insert(args.end(), choice.begin(), choice.end());
            return args;
        };
        writeBaselineFiles(dir);
        ASSERT_EQ(run(with({"init"})).status, 0);
        changeFiles(dir);

        const ProcessResult lines = run(with({"scan"}));
        EXPECT_EQ(lines.status, 1) << lines.err;
        // The missing file appears under its stored, upper-cased name, as no file is left to give
        // its spelling. The others appear as the directory spells them.
        EXPECT_EQ(lines.out, kScanLines);

        // -z: every field ends in NUL and names go out as they are, so a
        // name with a TAB or a newline is still one field of six.
        const ProcessResult nul = run(with({"scan", "-z"}));
        EXPECT_EQ(nul.status, 1) << nul.err;
        // The same eight changes, each in six fields. Absent values stay as empty fields, so a
        // reader can count in sixes, and names are not escaped here.
        const std::vector<std::vector<std::string>> records = {
            {"CHANGED", "a.txt", "10", "2001-11-26T01:46:40", "10", "2001-11-26T01:46:41"},
            {"CHANGED", "b.dll", "20", "2001-11-26T13:46:40", "21", "2001-11-26T13:46:40"},
            {"MISSING", "GONE.SYS", "40", "2001-11-26T01:46:40", "", ""},
            {"CHANGED", "Mixed.Ini", "30", "2001-11-26T01:46:40", "31", "2001-11-26T01:46:40"},
            {"NEW", "back\\slash", "", "", "1", "2001-11-26T13:46:40"},
            {"NEW", "esc\x1b[31m.txt", "", "", "2", "2001-11-26T13:46:40"},
            {"NEW", "line\nbreak.txt", "", "", "3", "2001-11-26T13:46:40"},
            {"NEW", "new\tone.exe", "", "", "4", "2001-11-26T13:46:40"},
        };
        std::vector<std::string> fields;
        // Flattened to 48 fields, the form in which the output comes when it is split at NUL.
        for (const std::vector<std::string>& record : records) fields.insert(fields.end(), record.begin(), record.end());
        EXPECT_EQ(Lines(nul.out, '\0'), fields);
        // Checked apart, because Lines() gives the same fields whether or not the last one is
        // terminated.
        EXPECT_EQ(nul.out.back(), '\0');
    }
}

// Under --journal each line carries the syslog priority journald files it
// at: a record is a warning, the summary a notice, an error an error.
TEST_F(CliTest, journalPrefixes_givePriorities) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"init"}).status, 0);
    changeFiles("windows");

    const ProcessResult scan = run({"scan", "--journal"});
    EXPECT_EQ(scan.status, 1) << scan.err;
    std::string expected;
    // The expected records are the plain scan's with a prefix on each line, so the priority must
    // not alter a record in any other way.
    for (const std::string& line : Lines(kScanLines)) expected += "<4>" + line + "\n";
    EXPECT_EQ(scan.out, expected);
    EXPECT_EQ(scan.err, "<5>kelvarin-cli: 10 Files [.MB], 8 changes\n");

    std::filesystem::remove(baseline());
    // With the baseline gone, --quiet still lets the error through, as a single line on stderr.
    const ProcessResult missing = run({"scan", "--journal", "--quiet"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    // rfind with position 0 can match at the start alone, which makes it a test for a prefix.
    EXPECT_EQ(missing.err.rfind("<3>kelvarin-cli: ", 0), 0u) << missing.err;
    EXPECT_EQ(Lines(missing.err).size(), 1u) << missing.err;

    // Neither format has lines that could carry a priority, so the tool refuses the pair instead
    // of dropping one option.
    for (const char* other : {"--json", "-z"}) {
        const ProcessResult refused = run({"scan", "--journal", other});
        EXPECT_EQ(refused.status, 2) << other;
        EXPECT_NE(refused.err.find("--journal writes lines, not -z or --json"), std::string::npos) << refused.err;
    }
}

// One side of a change, old or new, as the JSON gives it: the time in ISO form and the stamp in
// the text form the baseline stores.
Json Values(std::int64_t size, const char* time, const char* stamp) {
    return Json{{"size", size}, {"time", time}, {"stamp", stamp}};
}

TEST_F(CliTest, scanJson_givesEachChangeFieldByField) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"init"}).status, 0);
    changeFiles("windows");
    const ProcessResult r = run({"scan", "--json"});
    // An assertion, not an expectation, so that a failed run stops here with its message before
    // its output is parsed.
    ASSERT_EQ(r.status, 1) << r.err;
    const Json doc = Json::parse(r.out);

    EXPECT_EQ(doc.at("version"), 1);
    // The directory comes back without the trailing slash that run() added.
    EXPECT_EQ(doc.at("directory"), windows);
    EXPECT_EQ(doc.at("baseline"), data + "/windows.bsl");
    // The sum covers every file present, the unreported ones too: 10 + 21 + 31 + 1 + 2 + 3 + 4 +
    // 51 + 60 + 1 = 184 bytes in ten files.
    EXPECT_EQ(doc.at("summary"), (Json{{"files", 10}, {"bytes", 184}, {"changes", 8}, {"text", "10 Files [.MB]"}}));
    EXPECT_EQ(doc.at("unmeasured"), Json::array());
    EXPECT_EQ(doc.at("errors"), Json::array());
    // The key appears under --save, as true or false; a scan that was not asked to save leaves it
    // out.
    EXPECT_FALSE(doc.contains("saved"));

    const Json thenAm = Values(10, "2001-11-26T01:46:40", "11/26/01  01:46:40 AM");
    const Json newAt = Values(1, "2001-11-26T13:46:40", "11/26/01  01:46:40 PM");
    // Takes the object by value, so the two shared ones above stay as they are while each use gets
    // its own size.
    auto withSize = [](Json values, std::int64_t size) {
        values["size"] = size;
        return values;
    };
    // A new file has null for its stored name and its old side, a missing one has null for its new
    // side.
    const std::vector<Json> expected = {
        {{"status", "CHANGED"},
         {"name", "a.txt"},
         {"stored_name", "A.TXT"},
         {"old", thenAm},
         {"new", Values(10, "2001-11-26T01:46:41", "11/26/01  01:46:41 AM")}},
        {{"status", "CHANGED"},
         {"name", "b.dll"},
         {"stored_name", "B.DLL"},
         {"old", withSize(newAt, 20)},
         {"new", withSize(newAt, 21)}},
        {{"status", "MISSING"},
         {"name", "GONE.SYS"},
         {"stored_name", "GONE.SYS"},
         {"old", withSize(thenAm, 40)},
         {"new", nullptr}},
        {{"status", "CHANGED"},
         {"name", "Mixed.Ini"},
         {"stored_name", "MIXED.INI"},
         {"old", withSize(thenAm, 30)},
         {"new", withSize(thenAm, 31)}},
        {{"status", "NEW"}, {"name", "back\\slash"}, {"stored_name", nullptr}, {"old", nullptr}, {"new", newAt}},
        {{"status", "NEW"},
         {"name", "esc\x1b[31m.txt"},
         {"stored_name", nullptr},
         {"old", nullptr},
         {"new", withSize(newAt, 2)}},
        {{"status", "NEW"},
         {"name", "line\nbreak.txt"},
         {"stored_name", nullptr},
         {"old", nullptr},
         {"new", withSize(newAt, 3)}},
        {{"status", "NEW"},
         {"name", "new\tone.exe"},
         {"stored_name", nullptr},
         {"old", nullptr},
         {"new", withSize(newAt, 4)}},
    };
    const Json& changes = doc.at("changes");
    ASSERT_EQ(changes.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared field by field, so that a failure names the entry and the field that differ.
        for (const char* field : {"status", "name", "stored_name", "old", "new"}) {
            EXPECT_EQ(changes[i].at(field), expected[i].at(field)) << field;
        }
        // Catches an extra key, which the loop over known fields would pass over.
        EXPECT_EQ(changes[i].size(), 5u);
    }
}

TEST_F(CliTest, saveThenScan_reportsNothing) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"init"}).status, 0);
    changeFiles("windows");
    const ProcessResult saved = run({"scan", "--save"});
    // Accepting the changes does not turn the status to 0: the run still reports that it found
    // some.
    EXPECT_EQ(saved.status, 1) << saved.err;
    EXPECT_EQ(saved.out, kScanLines);

    const ProcessResult again = run({"scan", "--json", "--save"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Json::parse(again.out).at("changes"), Json::array());
    // A save is confirmed even when there was nothing to change.
    EXPECT_EQ(Json::parse(again.out).at("saved"), true);
}

// Exit status 2 is explained in the document itself.
TEST_F(CliTest, scanJsonOfAFailure_namesTheErrorAndNoChanges) {
    // No init has run, so the missing baseline is the error, and --save must not make one in its
    // place.
    const ProcessResult r = run({"scan", "--json", "--save"});
    ASSERT_EQ(r.status, 2);
    const Json doc = Json::parse(r.out);
    EXPECT_EQ(doc.at("version"), 1);
    EXPECT_EQ(doc.at("summary"), nullptr);
    EXPECT_EQ(doc.at("changes"), nullptr) << "nothing was compared, which is no empty list of changes";
    EXPECT_EQ(doc.at("saved"), false);
    ASSERT_EQ(doc.at("errors").size(), 1u);
    // Inside the document the message starts directly, without the program's name that stderr puts
    // in front.
    EXPECT_EQ(doc.at("errors")[0].get<std::string>().rfind("there is no baseline " + baseline(), 0), 0u);
}

// The hint is followed from a timer's log: it must work on the same files.
TEST_F(CliTest, missingBaselineHint_repeatsEveryOptionOfTheRun) {
    for (const bool isSystem : {false, true}) {
        SCOPED_TRACE(isSystem ? "System" : "Windows");
        std::vector<std::string> args = {"scan"};
        if (isSystem) args.push_back("--system");
        const ProcessResult r = run(args);
        EXPECT_EQ(r.status, 2);
        const std::string choice = isSystem ? " --system" : "";
        // The whole line is compared, so an option dropped from the suggested command fails the
        // test. The paths appear without the trailing slash that run() passed.
        EXPECT_EQ(r.err, "kelvarin-cli: there is no baseline " + data + (isSystem ? "/system.bsl" : "/windows.bsl") +
                             " for the " + (isSystem ? "System directory " + system : "Windows directory " + windows) +
                             "; run 'kelvarin-cli init" + choice + " --windows-dir " + windows + " --system-dir " +
                             system + " --data-dir " + data + "' to make it\n");
    }
}

// A path with control bytes in a message reaches stderr escaped, as the
// records' names do: no terminal escape, no forged line.
TEST_F(CliTest, stderrMessages_escapeControlBytes) {
    // This directory is never created; the tool names it in its complaint about the missing
    // baseline, which is what puts the odd bytes into a message.
    const std::string odd = tree / "da\x1b[31mta\nkelvarin-cli: forged";
    const ProcessResult r = RunCli({"list", "--windows-dir", windows, "--system-dir", system, "--data-dir", odd});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    // A raw newline from the path would make a second line that looks like a message of the tool,
    // so the one newline must be the message's own.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("da\\x1b[31mta\\nkelvarin-cli: forged/windows.bsl"), std::string::npos) << r.err;
}

// Of two first runs at once, one makes the baseline and the other says it
// exists; neither claims a baseline it did not make.
TEST_F(CliTest, concurrentInit_oneMakesTheBaseline) {
    // Three hundred files lengthen each run, so the two are more likely to overlap. File i holds i
    // bytes.
    for (int i = 0; i < 300; ++i) MakeFile(windows + "/file" + std::to_string(i) + ".txt", i, kThen);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Every round starts as a first run; in round 0 there is nothing to remove, which is no
        // error.
        std::filesystem::remove(baseline());
        ProcessResult results[2];
        {
            // The thread joins at the end of this block, so both results are complete before they
            // are read. Each side writes its own element, so no lock is needed.
            std::jthread other([&] { results[1] = run({"init"}); });
            results[0] = run({"init"});
        }
        const int made = (results[0].status == 0) + (results[1].status == 0);
        // Two successes would mean that one run replaced the other's file, none that they got in
        // each other's way.
        EXPECT_EQ(made, 1) << results[0].err << results[1].err;
        for (const ProcessResult& r : results) {
            if (r.status == 0) {
                EXPECT_NE(r.err.find("made the baseline"), std::string::npos) << r.err;
            } else {
                EXPECT_EQ(r.status, 2);
                EXPECT_NE(r.err.find("windows.bsl exists already and was left as it is"), std::string::npos) << r.err;
            }
        }
        // The count record and 300 entries of 80 bytes each, 24,080 bytes in all; a partly written
        // baseline would be shorter.
        EXPECT_EQ(std::filesystem::file_size(baseline()), 80u * 301);
    }
}

// The user's choice of who may read the baseline outlives a save.
TEST_F(CliTest, save_keepsTheBaselinesMode) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"init"}).status, 0);
    EXPECT_EQ(std::filesystem::status(baseline()).permissions(), std::filesystem::perms(0644));
    // Differs from the mode init gave, so a save that fell back to that mode would be noticed.
    std::filesystem::permissions(baseline(), std::filesystem::perms(0600));
    changeFiles("windows");
    ASSERT_EQ(run({"scan", "--save"}).status, 1);
    EXPECT_EQ(std::filesystem::status(baseline()).permissions(), std::filesystem::perms(0600));
    ASSERT_EQ(run({"scan"}).status, 0) << "the save did happen";
}

// Memory that runs out is an error with its message, never an abort and
// never a short report passing for a whole one.
TEST_F(CliTest, outOfMemory_isAnErrorAndSavesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Asked in a nested #if, because a compiler without __has_feature could not parse the call in
    // the same condition that tests whether it is defined.
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
#endif
    // Runs on an empty directory and without the limit, so there is a baseline to protect before
    // memory gets short.
    ASSERT_EQ(run({"init"}).status, 0);
    // Twenty thousand files make the listing too large for the limit below; their contents do not
    // matter, so they are empty.
    for (int i = 0; i < 20000; ++i) WriteBytes(windows + "/f" + std::to_string(i), "");
    const std::string before = ReadBytes(baseline());
    ChildSetup tight;
    // 12 << 20 is 12,582,912 bytes. The value has to lie between what the tool needs to start and
    // what the full scan needs: too low and the child fails before it can print, too high and the
    // scan succeeds.
    tight.addressSpaceLimit = 12L << 20;
    // In journal mode the line carries an error's priority, as every error does.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"scan", "--save"}, "kelvarin-cli: there was not enough memory to finish; nothing was compared or saved\n"},
        {{"scan", "--save", "--journal"},
         "<3>kelvarin-cli: there was not enough memory to finish; nothing was compared or saved\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ProcessResult r = run(c.args, tight);
        EXPECT_EQ(r.status, 2) << r.err;
        // No record may have gone out before the memory ran out, since a reader could take a
        // partial report for a complete one.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadBytes(baseline()), before);
    }
}

// One row of the table below. prepare puts the baseline in place by hand, as no init runs first.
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
        {"init over a dangling link",
         [](Scene& t) { std::filesystem::create_symlink("../outside.bsl", t.data + "/windows.bsl"); },
         {"init"},
         2,
         "windows.bsl exists already and was left as it is"},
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
        // The tree's root is listed before and after, because that is where ../outside.bsl would
        // appear if the tool wrote through the link.
        const std::vector<std::string> treeBefore = DirectoryNames(t.tree.path());
        const ProcessResult r = t.run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.stderrHolds), std::string::npos) << r.err;
        EXPECT_EQ(DirectoryNames(t.tree.path()), treeBefore) << "nothing created outside the data directory";
        // Nothing but the prepared baseline may be in the data directory, so a leftover temporary
        // file fails here too.
        EXPECT_EQ(DirectoryNames(t.data), std::vector<std::string>{"windows.bsl"});
        // Follows links, so a dangling one gives false and its missing target is not read.
        if (std::filesystem::is_regular_file(t.data + "/windows.bsl")) {
            EXPECT_EQ(ReadBytes(t.data + "/windows.bsl"), "") << "nothing written";
        }
    }
}

TEST_F(CliTest, sizeOfElevenDigits_isTrueInJson_andSilentOnceSaved) {
    ASSERT_EQ(run({"init"}).status, 0);
    // Eleven digits, one more than the ten-byte size field of a baseline record can hold.
    MakeFile(windows + "/huge.img", 10'000'000'000, kThen);  // sparse
    const ProcessResult found = run({"scan", "--json", "--save"});
    ASSERT_EQ(found.status, 1) << found.err;
    // Copied out of the document, which is a temporary that ends with this statement.
    const Json changes = Json::parse(found.out).at("changes");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("new").at("size"), 10'000'000'000);
    // A stored size that was cut and then compared with the true one would bring the change back
    // in every scan. The second pass shows that the first left nothing behind.
    for (int scan = 0; scan < 2; ++scan) {
        const ProcessResult again = run({"scan"});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, "");
    }
}

// `list` over a baseline written byte by byte: a blank size cell, one that is
// no number, a stamp that does not parse, and a name the directory spells
// in mixed case.
TEST_F(CliTest, list_printsTheStoredEntries) {
    // The one entry with a file behind it; the other two names have none, so they are printed as
    // stored.
    MakeFile(windows + "/Real.txt", 12, kThen);
    // Each row is name, size cell and stamp. The size cells are written with leading blanks, which
    // the output drops: "       13x" is printed as 13x.
    const std::vector<std::array<std::string, 3>> entries = {
        {"BLANK.TXT", "", "11/26/01  01:46:40 PM"},
        {"ODD.TXT", "       13x", "yesterday"},
        {"REAL.TXT", "       12", "11/26/01  01:46:40 AM"},
    };
    // A blank size stays an empty field, while a size or stamp that cannot be read is shown as it
    // was stored.
    const char* const expectedLines =
        "BLANK.TXT\t\t2001-11-26T13:46:40\n"
        "ODD.TXT\t13x\tyesterday\n"
        "Real.txt\t12\t2001-11-26T01:46:40\n";
    WriteBytes(baseline(), BaselineBytes(3, entries));

    const ProcessResult lines = run({"list"});
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lines.out, expectedLines);
    const ProcessResult nul = run({"list", "-z"});
    EXPECT_EQ(nul.status, 0) << nul.err;
    EXPECT_EQ(Lines(nul.out, '\0'), (std::vector<std::string>{"BLANK.TXT", "", "2001-11-26T13:46:40", "ODD.TXT", "13x",
                                                              "yesterday", "Real.txt", "12", "2001-11-26T01:46:40"}));
    // Three entries of three fields, each with its own NUL; the split above would not show a
    // missing last one.
    EXPECT_EQ(std::count(nul.out.begin(), nul.out.end(), '\0'), 9);

    const ProcessResult json = run({"list", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json doc = Json::parse(json.out);
    EXPECT_EQ(doc.at("version"), 1);
    EXPECT_EQ(doc.at("directory"), windows);
    EXPECT_EQ(doc.at("baseline"), baseline());
    EXPECT_EQ(doc.at("errors"), Json::array());
    // Here a size that is no number becomes null, where the line output shows its text. A stamp
    // that does not parse stands in both time fields unchanged.
    EXPECT_EQ(doc.at("entries"), (Json{{{"name", "BLANK.TXT"},
                                        {"stored_name", "BLANK.TXT"},
                                        {"size", nullptr},
                                        {"time", "2001-11-26T13:46:40"},
                                        {"stamp", "11/26/01  01:46:40 PM"}},
                                       {{"name", "ODD.TXT"},
                                        {"stored_name", "ODD.TXT"},
                                        {"size", nullptr},
                                        {"time", "yesterday"},
                                        {"stamp", "yesterday"}},
                                       {{"name", "Real.txt"},
                                        {"stored_name", "REAL.TXT"},
                                        {"size", 12},
                                        {"time", "2001-11-26T01:46:40"},
                                        {"stamp", "11/26/01  01:46:40 AM"}}}));

    // A count beyond the records: the whole entries are printed, and the run
    // is an error.
    WriteBytes(baseline(), BaselineBytes(4, entries));
    // The count says four but three records are there. Output and error come together: the same
    // lines as before on stdout, and status 2.
    const ProcessResult damaged = run({"list"});
    EXPECT_EQ(damaged.status, 2);
    EXPECT_EQ(damaged.out, expectedLines);
    EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
}

// "The real name of the file the stored name answers to now": the stored
// NOTES answers to the file "notes ", whose name ends in a blank.
TEST_F(CliTest, list_namesAFileWhoseNameEndsInABlank) {
    MakeFile(windows + "/notes ", 5, kThen);
    // Names are padded with blanks to 40 bytes, so a blank at the end of a name cannot be told
    // from the padding. The lookup has to allow for that to find the file.
    WriteBytes(baseline(), BaselineBytes(1, {{"NOTES", "        5", "11/26/01  01:46:40 AM"}}));
    const ProcessResult r = run({"list"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "notes \t5\t2001-11-26T01:46:40\n");
}

TEST_F(CliTest, init_makesAMissingDataDirectoryWithItsParents) {
    writeBaselineFiles("windows");
    const std::string deep = tree / "kv/deep/data";
    // Called directly, since run() would pass the data directory that already exists. None of kv,
    // deep and data is there yet.
    const ProcessResult r = RunCli({"init", "--windows-dir", windows, "--system-dir", system, "--data-dir", deep});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DirectoryNames(deep), std::vector<std::string>{"windows.bsl"});
}

TEST_F(CliTest, scanOfAnotherDirectory_exits2WritingNothing_untilRebound) {
    writeBaselineFiles("windows");
    ASSERT_EQ(run({"init"}).status, 0);
    const std::string stored = ReadBytes(baseline());
    // The blank in the name matters below: the suggested command has to put this path in quotes to
    // work when pasted into a shell.
    const std::string other = tree / "other dir";
    std::filesystem::create_directory(other);
    MakeFile(other + "/x.txt", 1, kThen);
    const std::vector<std::string> options = {"--windows-dir", other, "--system-dir", system, "--data-dir", data};
    // Passes its own directory options, because run() would name the directory the baseline was
    // made for. The data directory stays the same, and with it the baseline.
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(args);
    };

    const ProcessResult refused = with({"scan", "--save"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    // The path with a blank is quoted and the data directory is not. Comparing the full text also
    // checks that the refusal says nothing was written.
    EXPECT_EQ(refused.err,
              "kelvarin-cli: The baseline file " + baseline() + " is the baseline of another directory, not of " +
                  other + ": nothing was compared. Nothing was written. To make it the baseline of " + other +
                  ", run: kelvarin-cli scan --windows-dir '" + other + "' --data-dir " + data + " --save --rebind\n");
    EXPECT_EQ(ReadBytes(baseline()), stored);

    // Status 1, because the files of the new directory differ from the entries of the old one. The
    // next scan, without --rebind, is clean, which shows that the baseline now belongs to this
    // directory.
    EXPECT_EQ(with({"scan", "--save", "--rebind", "-q"}).status, 1);
    const ProcessResult again = with({"scan"});
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST_F(CliTest, help_isOwnedByEachCommand) {
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"--help"}, "Usage: kelvarin-cli COMMAND [OPTIONS]\n"}, {{"init", "--help"}, "Usage: kelvarin-cli init "},
        {{"scan", "-h"}, "Usage: kelvarin-cli scan "},           {{"list", "--help"}, "Usage: kelvarin-cli list "},
        {{"info", "--help"}, "Usage: kelvarin-cli info "},
    };
    for (const auto& [args, begins] : cases) {
        SCOPED_TRACE(args[0]);
        // No directory options are passed, so help must work before any directory is known.
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind(begins, 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// Turns the JSON names back into the bytes of the file names, which need not be valid UTF-8. The
// key must hold a string in every entry: the null stored_name of a new file would throw.
std::vector<std::string> DecodedNames(const Json& entries, const char* key) {
    std::vector<std::string> names;
    for (const Json& entry : entries) names.push_back(cli::BytesFromJsonText(entry.at(key).get<std::string>()));
    return names;
}

TEST_F(CliTest, json_roundTripsNamesWithBlanksAndNonAsciiBytes) {
    // Names that a careless encoding would merge or lose. The third and fourth differ in how they
    // write one letter, and the fifth checks that a real character is not mistaken for an escaped
    // byte.
    const std::vector<std::string> names = {
        "with blanks.txt",
        " leading blank",
        "caf\xc3\xa9 utf8.txt",  // well-formed UTF-8
        "caf\xe9 latin1.txt",    // a byte that is no UTF-8
        "\xef\x9e\x80 escape",   // the character the mapping uses for byte 0x80
        // Cut to 40 bytes in the baseline, inside the two-byte character.
        std::string(39, 'l') + "\xc3\xa9" + "tail",
    };
    // Made while the directory is empty, so each of the six names turns up as new in the scan that
    // follows.
    ASSERT_EQ(run({"init"}).status, 0);
    for (const std::string& name : names) MakeFile(windows + "/" + name, 3, kThen);

    const ProcessResult scanned = run({"scan", "--json", "--save"});
    ASSERT_EQ(scanned.status, 1) << scanned.err;
    const std::vector<std::string> newNames = DecodedNames(Json::parse(scanned.out).at("changes"), "name");
    // Compared as sets, because the order of the listing is not what is tested here.
    EXPECT_EQ(std::set<std::string>(newNames.begin(), newNames.end()),
              std::set<std::string>(names.begin(), names.end()));
    // Well-formed UTF-8 is written as itself, not escaped.
    EXPECT_NE(scanned.out.find("caf\xc3\xa9 utf8.txt"), std::string::npos);

    const ProcessResult listed = run({"list", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const Json entries = Json::parse(listed.out).at("entries");
    const std::vector<std::string> stored = DecodedNames(entries, "stored_name");
    // Upper-casing touches ASCII letters and leaves the other bytes alone. The long name keeps 39
    // letters and the first byte of the two-byte character, which makes 40.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()),
              (std::set<std::string>{"WITH BLANKS.TXT", " LEADING BLANK", "CAF\xc3\xa9 UTF8.TXT", "CAF\xe9 LATIN1.TXT",
                                     "\xef\x9e\x80 ESCAPE", std::string(39, 'L') + "\xc3"}));
    // Each stored name, the cut one too, resolves to its file's real name.
    const std::vector<std::string> listedNames = DecodedNames(entries, "name");
    EXPECT_EQ(std::set<std::string>(listedNames.begin(), listedNames.end()),
              std::set<std::string>(names.begin(), names.end()));
    // Every file was made with 3 bytes, so a size read from the wrong place in a record would
    // show.
    for (const Json& entry : entries) EXPECT_EQ(entry.at("size"), 3);
}

// A program of a set size and time, so that every row is literal text.
TEST_F(CliTest, info_printsTheDialogRows) {
    // Three of the strings the tool prints are given and three left out, so the output shows both
    // a value and a blank row.
    const Bytes block = SixteenBitVersionBlock(
        {{"040904B0",
          {{"CompanyName", "Kelvarin Test Co"}, {"FileVersion", "1.2.3"}, {"LegalCopyright", "caf\xc3\xa9"}}}});
    Bytes image = BuildPe({false, block, 0}).bytes;
    // The resize below has to grow the image; shrinking it would cut off part of the program.
    ASSERT_LT(image.size(), 4096u);
    image.resize(4096, 0);  // an overlay past the image: the block is still found
    WriteBytes(windows + "/Tool.exe", image);
    // Set last, because writing the file gives it the current time.
    SetModificationTime(windows + "/Tool.exe", kAfternoon);

    // Named as the listing names it, upper-cased, and in any case.
    for (const char* name : {"TOOL.EXE", "tool.exe"}) {
        SCOPED_TRACE(name);
        const ProcessResult r = run({"info", name});
        ASSERT_EQ(r.status, 0) << r.err;
        // The path has the directory's own spelling whichever case was typed. A string the program
        // lacks still gets its row, with nothing after the colon.
        EXPECT_EQ(r.out, "File Name: " + windows + "/Tool.exe\n" +
                             "File Date/Time: Nov 26, 2001 at 1:46 PM\n"
                             "File Size: 4,096 bytes (4K)\n"
                             "Company Name: Kelvarin Test Co\n"
                             "File Description:\n"
                             "File Version: 1.2.3\n"
                             "Internal Name:\n"
                             "Legal Copyright: caf\xc3\xa9\n"
                             "Original File Name:\n");
    }

    const ProcessResult json = run({"info", "--path", windows + "/Tool.exe", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The ordered type keeps the keys in the order they were written, so the comparison below also
    // fails when the order changes.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json.out);
    // The outer fields give a missing string as null, while the display object holds the texts of
    // the dialog, where it is empty.
    const nlohmann::ordered_json expected = {
        {"version", 1},
        {"path", windows + "/Tool.exe"},
        {"time", "2001-11-26T13:46:40"},
        {"size", 4096},
        {"company_name", "Kelvarin Test Co"},
        {"file_description", nullptr},
        {"file_version", "1.2.3"},
        {"internal_name", nullptr},
        {"legal_copyright", "caf\xc3\xa9"},
        {"original_filename", nullptr},
        {"display",
         {{"path", windows + "/Tool.exe"},
          {"time", "Nov 26, 2001 at 1:46 PM"},
          {"size", "4,096 bytes (4K)"},
          {"company_name", "Kelvarin Test Co"},
          {"file_description", ""},
          {"file_version", "1.2.3"},
          {"internal_name", ""},
          {"legal_copyright", "caf\xc3\xa9"},
          {"original_filename", ""}}},
    };
    EXPECT_EQ(object, expected);
}

// A path or a version string can hold control bytes too; on a line they are
// escaped as names are.
TEST_F(CliTest, info_escapesControlBytes) {
    // The name holds a real TAB between "tab" and "here"; the expected line shows it as a
    // backslash and a t.
    const std::string path = windows + "/tab\there";
    MakeFile(path, 1024, kThen);
    const ProcessResult r = run({"info", "--path", path});
    ASSERT_EQ(r.status, 0) << r.err;
    // Index 0 is the name row and index 2 the size row. An unescaped newline in the path would
    // move the rows after it.
    EXPECT_EQ(Lines(r.out)[0], "File Name: " + windows + "/tab\\there");
    EXPECT_EQ(Lines(r.out)[2], "File Size: 1,024 bytes (1K)");
}

}  // namespace
}  // namespace kelvarin::testsupport

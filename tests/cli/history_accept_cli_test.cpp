// Undoing a save, the kept history, accepting some changes and a baseline
// named by its file, as users run the tool.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_environment.h"
#include "cli_process.h"
#include "support/temp_directory.h"

namespace kelvarin::testsupport {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kEvening = 1012345678;  // 2002-01-29T23:07:58 UTC
constexpr std::int64_t kMorning = 882345678;   // 1997-12-17T08:01:18 UTC

// Each test gets a fresh temporary tree with its own Windows, system and data directories and
// drives the tool through its command line. Exit statuses carry meaning throughout: 0 for success,
// 1 for a scan that found changes, 2 for a refused command.
class HistoryCli : public ::testing::Test {
  protected:
    std::string makeDirectory(const std::string& name) const {
        std::filesystem::create_directory(tree / name);
        return tree / name;
    }
    // Takes the arguments by value so that the directory options can be put in front of the
    // subcommand: {"scan", "--save"} runs as --windows-dir W --system-dir S --data-dir D scan
    // --save.
    ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--windows-dir", windows, "--system-dir", system, "--data-dir", data});
        return RunCli(args);
    }
    std::string baseline() const { return data + "/windows.bsl"; }
    // A data directory without a history subdirectory counts as an empty history, so tests can
    // compare against an empty list before any baseline has been replaced.
    std::vector<std::string> historyNames() const {
        return std::filesystem::exists(data + "/history") ? DirectoryNames(data + "/history")
                                                          : std::vector<std::string>{};
    }

    // Must stay declared before the three paths below: members are initialised in declaration
    // order, and makeDirectory uses the tree.
    TempDirectory tree;
    std::string windows = makeDirectory("windows");
    std::string system = makeDirectory("system");
    std::string data = makeDirectory("data");
};

TEST_F(HistoryCli, undo_restoresTheFirstBaselineByteForByte_andAgainTheSecond) {
    MakeFile(windows + "/a.txt", 10, kEvening);
    ASSERT_EQ(run({"init"}).status, 0);
    // The tool reports a baseline's save time from the file's modification time, so setting it
    // makes the expected texts exact. The second baseline is given an earlier time than the first,
    // which shows that undo goes by what was replaced last and not by the older date.
    SetModificationTime(baseline(), kEvening);
    const std::string first = ReadBytes(baseline());
    MakeFile(windows + "/b.txt", 20, kMorning);
    // Status 1 although the save succeeds: b.txt was still a change when the scan ran.
    ASSERT_EQ(run({"scan", "--save"}).status, 1);
    SetModificationTime(baseline(), kMorning);
    const std::string second = ReadBytes(baseline());
    // If both baselines had the same bytes, the comparisons after each undo would prove nothing.
    ASSERT_NE(first, second);

    const ProcessResult listed = run({"history"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(historyNames().size(), 1u);
    // Time, entry count and path, separated by tabs. The count is 1 because the replaced baseline
    // knew only a.txt.
    EXPECT_EQ(listed.out, "2002-01-29T23:07:58\t1\t" + data + "/history/" + historyNames()[0] + "\n");

    const ProcessResult undone = run({"undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.out, "restored the baseline saved 2002-01-29T23:07:58 (1 entry) as " + baseline() + "\n");
    EXPECT_EQ(ReadBytes(baseline()), first);

    // Undo keeps the baseline it replaces, so a second undo swaps the two back.
    const ProcessResult redone = run({"undo"});
    EXPECT_EQ(redone.status, 0) << redone.err;
    EXPECT_EQ(redone.out, "restored the baseline saved 1997-12-17T08:01:18 (2 entries) as " + baseline() + "\n");
    EXPECT_EQ(ReadBytes(baseline()), second);

    const Json json = Json::parse(run({"history", "--json"}).out);
    EXPECT_EQ(json.at("version"), 1);
    EXPECT_EQ(json.at("baseline"), baseline());
    // Two undos leave one generation, not three, since each takes one out and puts one in. The
    // size is asserted because indexing a const array past its end is undefined.
    ASSERT_EQ(json.at("generations").size(), 1u);
    EXPECT_EQ(json["generations"][0]["time"], "2002-01-29T23:07:58");
    EXPECT_EQ(json["generations"][0]["entries"], 1);
}

TEST_F(HistoryCli, history_keepsTheTenNewest_andUndoWithoutOneIsAnError) {
    const ProcessResult none = run({"undo", "--system"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no earlier baseline of " + data + "/system.bsl is kept"), std::string::npos) << none.err;
    // A refused undo must not leave an empty or partial baseline behind.
    EXPECT_FALSE(std::filesystem::exists(data + "/system.bsl"));

    MakeFile(windows + "/f00.txt", 1, kEvening);
    ASSERT_EQ(run({"init"}).status, 0);
    // Twelve saves, each of one entry more: the baselines they replace held
    // 1 to 12 entries, and the two oldest go.
    for (int i = 1; i <= 12; ++i) {
        // Names run from f11 to f22, so none collides with f00 and each pass adds exactly one
        // entry.
        MakeFile(windows + "/f" + std::to_string(10 + i) + ".txt", 1, kEvening);
        ASSERT_EQ(run({"scan", "--save"}).status, 1);
    }
    const ProcessResult listed = run({"history"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> counts;
    // The time takes 19 characters and its tab one, so the count starts at 20. With 12 entries the
    // next tab is at 22, and 22 - 20 gives the two characters "12".
    for (const std::string& line : Lines(listed.out)) counts.push_back(line.substr(20, line.find('\t', 20) - 20));
    EXPECT_EQ(counts, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
    EXPECT_EQ(historyNames().size(), 10u);
}

// Three changes, each of another status; the baseline, in name order, holds
// gone.sys, grown.dll and same.ini.
void MakeThreeChanges(const std::string& windows) {
    // Only the size differs, 21 against the baseline's 20; the time stays the same, so the change
    // must be found by size alone.
    MakeFile(windows + "/grown.dll", 21, kEvening);
    std::filesystem::remove(windows + "/gone.sys");
    MakeFile(windows + "/new.exe", 4, kMorning);
}

TEST_F(HistoryCli, acceptOfOneOfThreeChanges_leavesExactlyTheOtherTwo) {
    // Each name to accept, with the exact scan output left afterwards. GONE.SYS and New.Exe differ
    // in case from the files on disk, so names must match regardless of case.
    const char* const cases[][2] = {
        {"grown.dll",
         "MISSING\tGONE.SYS\t40\t2002-01-29T23:07:58\t\t\n"
         "NEW\tnew.exe\t\t\t4\t1997-12-17T08:01:18\n"},
        {"GONE.SYS",
         "CHANGED\tgrown.dll\t20\t2002-01-29T23:07:58\t21\t2002-01-29T23:07:58\n"
         "NEW\tnew.exe\t\t\t4\t1997-12-17T08:01:18\n"},
        {"New.Exe",
         "MISSING\tGONE.SYS\t40\t2002-01-29T23:07:58\t\t\n"
         "CHANGED\tgrown.dll\t20\t2002-01-29T23:07:58\t21\t2002-01-29T23:07:58\n"},
    };
    for (const auto& [name, remaining] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(windows);
        // Dropping the history too is what lets each pass expect exactly one kept baseline. The
        // directory is not made again here, so init has to create it.
        std::filesystem::remove_all(data);
        makeDirectory("windows");
        MakeFile(windows + "/grown.dll", 20, kEvening);
        MakeFile(windows + "/gone.sys", 40, kEvening);
        MakeFile(windows + "/same.ini", 30, kMorning);
        ASSERT_EQ(run({"init"}).status, 0);
        MakeThreeChanges(windows);

        const ProcessResult accepted = run({"accept", name});
        EXPECT_EQ(accepted.status, 0) << accepted.err;
        EXPECT_NE(accepted.err.find("accepted 1 change into " + baseline() + "; 2 changes remain"), std::string::npos)
            << accepted.err;
        const ProcessResult scan = run({"scan"});
        EXPECT_EQ(scan.status, 1) << scan.err;
        EXPECT_EQ(scan.out, remaining);
        EXPECT_EQ(historyNames().size(), 1u) << "the baseline accepted into is kept";
    }
}

TEST_F(HistoryCli, acceptOfAnUnknownOrUnchangedName_writesNothing) {
    MakeFile(windows + "/grown.dll", 20, kEvening);
    MakeFile(windows + "/gone.sys", 40, kEvening);
    MakeFile(windows + "/same.ini", 30, kMorning);
    ASSERT_EQ(run({"init"}).status, 0);
    MakeThreeChanges(windows);
    const std::string before = ReadBytes(baseline());
    // The first two cases pair a valid name with a bad one, in either order: one bad name must
    // reject the whole command, grown.dll included.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"accept", "grown.dll", "same.ini"}, "'same.ini' is unchanged, so it has no change to accept"},
        {{"accept", "nosuch.txt", "grown.dll"}, "'nosuch.txt' is neither in the baseline nor in the Windows directory"},
        {{"accept"}, "accept needs the NAME of at least one changed file"},
    };
    // The cases share one baseline with no reset between them, so each also relies on the refusals
    // before it having changed nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(baseline()), before);
        EXPECT_EQ(historyNames(), std::vector<std::string>{});
    }
}

TEST_F(HistoryCli, baselineFile_roundTripsWithTheDataDirectoryUntouched) {
    const std::string snapshot = tree / "before.bsl";
    MakeFile(windows + "/grown.dll", 20, kEvening);
    MakeFile(windows + "/gone.sys", 40, kEvening);
    MakeFile(windows + "/same.ini", 30, kMorning);
    const ProcessResult made = run({"init", "--baseline", snapshot});
    ASSERT_EQ(made.status, 0) << made.err;
    // Three files give 320 bytes: 80 for each and 80 more.
    EXPECT_EQ(ReadBytes(snapshot).size(), 4u * 80u);
    EXPECT_EQ(run({"init", "--baseline", snapshot}).status, 2) << "an existing snapshot is left as it is";

    MakeThreeChanges(windows);
    // The option is given here as one argument with an equals sign, elsewhere as two; both forms
    // must work.
    const ProcessResult scan = run({"scan", "--baseline=" + snapshot});
    EXPECT_EQ(scan.status, 1) << scan.err;
    EXPECT_EQ(scan.out,
              "MISSING\tGONE.SYS\t40\t2002-01-29T23:07:58\t\t\n"
              "CHANGED\tgrown.dll\t20\t2002-01-29T23:07:58\t21\t2002-01-29T23:07:58\n"
              "NEW\tnew.exe\t\t\t4\t1997-12-17T08:01:18\n");
    EXPECT_EQ(run({"accept", "--baseline", snapshot, "gone.sys"}).status, 0);
    const ProcessResult list = run({"list", "--baseline", snapshot});
    EXPECT_EQ(list.status, 0) << list.err;
    // Accepting gone.sys removes only its entry: grown.dll still has its old size of 20 and
    // new.exe is not listed.
    EXPECT_EQ(list.out, "grown.dll\t20\t2002-01-29T23:07:58\nsame.ini\t30\t1997-12-17T08:01:18\n");

    // The snapshot keeps its own history beside it.
    const ProcessResult undone = run({"undo", "--baseline", snapshot});
    EXPECT_EQ(undone.status, 0) << undone.err;
    // Back from two entries to three, hence the original 320 bytes.
    EXPECT_EQ(ReadBytes(snapshot).size(), 4u * 80u);
    EXPECT_EQ(DirectoryNames(data), std::vector<std::string>{}) << "nothing of the everyday baseline is made";

    const ProcessResult mixed = run({"info", "same.ini", "--baseline", snapshot});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.err.find("--baseline belongs to init, scan, list, accept, undo and history"), std::string::npos)
        << mixed.err;
}

TEST_F(HistoryCli, probableRenames_markOneToOnePairsOnly) {
    MakeFile(windows + "/old.sys", 40, kEvening);
    MakeFile(windows + "/same.ini", 30, kMorning);
    ASSERT_EQ(run({"init"}).status, 0);
    // A rename keeps size and modification time, which is what pairs OLD.SYS with moved.sys.
    std::filesystem::rename(windows + "/old.sys", windows + "/moved.sys");
    // SAME.INI gone and two NEW files of its size and time: no mark.
    std::filesystem::remove(windows + "/same.ini");
    MakeFile(windows + "/twin1.ini", 30, kMorning);
    MakeFile(windows + "/twin2.ini", 30, kMorning);

    const ProcessResult plain = run({"scan"});
    EXPECT_EQ(plain.status, 1) << plain.err;
    // The plain listing carries no rename marks; only the summary and the JSON show them.
    EXPECT_EQ(plain.out,
              "MISSING\tOLD.SYS\t40\t2002-01-29T23:07:58\t\t\n"
              "MISSING\tSAME.INI\t30\t1997-12-17T08:01:18\t\t\n"
              "NEW\tmoved.sys\t\t\t40\t2002-01-29T23:07:58\n"
              "NEW\ttwin1.ini\t\t\t30\t1997-12-17T08:01:18\n"
              "NEW\ttwin2.ini\t\t\t30\t1997-12-17T08:01:18\n");
    EXPECT_NE(plain.err.find("3 Files [.MB], 5 changes, 1 probable rename"), std::string::npos) << plain.err;

    const Json changes = Json::parse(run({"scan", "--json"}).out).at("changes");
    ASSERT_EQ(changes.size(), 5u);
    // A missing key yields null here, so an absent mark fails the comparison instead of throwing.
    EXPECT_EQ(changes[0].value("renamed_to", Json()), "moved.sys");
    EXPECT_EQ(changes[2].value("renamed_from", Json()), "OLD.SYS");
    // SAME.INI and its two candidate twins: with two possible partners, neither side may be
    // marked.
    for (const int unmarked : {1, 3, 4}) {
        SCOPED_TRACE(unmarked);
        EXPECT_FALSE(changes[unmarked].contains("renamed_to"));
        EXPECT_FALSE(changes[unmarked].contains("renamed_from"));
    }
    EXPECT_FALSE(changes[0].contains("renamed_from"));
}

}  // namespace
}  // namespace kelvarin::testsupport

// Undo Save and the report's Accept Selected against a scripted front-end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/path_join.h"
#include "flows/controller.h"
#include "flows/scripted_front_end.h"
#include "program_fixture.h"
#include "support/temp_directory.h"

namespace kelvarin::flows {
namespace {

using test::ScriptedFrontEnd;
using testsupport::MakeFile;
using testsupport::ReadBytes;
using testsupport::SetModificationTime;
using Shown = std::vector<std::string>;

// The two times lie in different halves of the day and of the year, so an undo question that shows
// kEvening must print 11:07:58 PM for hour 23.
constexpr std::int64_t kEvening = 1012345678;  // 2002-01-29T23:07:58 UTC
constexpr std::int64_t kMorning = 882345678;   // 1997-12-17T08:01:18 UTC

// Three remembered files of the Windows directory: GONE.SYS, GROWN.DLL, SAME.INI.
class UndoAccept : public test::ProgramFixture {
  protected:
    // The base SetUp is not called for an override, so it is called here, and first: it creates
    // the Windows directory the files go into. The files are made before any start(), so the
    // baseline written at the first start remembers all three.
    void SetUp() override {
        ProgramFixture::SetUp();
        MakeFile(windows + "/gone.sys", 40, kEvening);
        MakeFile(windows + "/grown.dll", 20, kEvening);
        MakeFile(windows + "/same.ini", 30, kMorning);
    }

    // Makes one change of each kind. GROWN.DLL goes from 20 to 21 bytes with its time kept, so its
    // size alone makes it CHANGED; GONE.SYS becomes MISSING and NEW.EXE is NEW. Call it after a
    // start(), or the first baseline would already hold the changed files.
    void makeThreeChanges() const {
        MakeFile(windows + "/grown.dll", 21, kEvening);
        std::filesystem::remove(windows + "/gone.sys");
        MakeFile(windows + "/new.exe", 4, kMorning);
    }

    const std::string baseline = JoinPath(data, "windows.bsl");
};

TEST_F(UndoAccept, undoSave_asksNamingTheSavesTime_thenListsTheRestoredBaseline) {
    Controller& controller = start();
    controller.undoSave();
    EXPECT_EQ(ui().shown, Shown{"warn: There is no earlier baseline of your Windows directory to return to."});

    // The question names the time of the save it would return to, so the baseline file gets a
    // fixed time; otherwise the expected text would depend on the clock.
    SetModificationTime(baseline, kEvening);
    const std::string first = ReadBytes(baseline);
    makeThreeChanges();
    controller.scan();
    controller.save();
    const std::string second = ReadBytes(baseline);
    // Drops the warning and whatever the scan showed, so that only the two undo questions are
    // compared below.
    ui().shown.clear();

    ui().answers = {Answer::No};
    controller.undoSave();
    EXPECT_EQ(ReadBytes(baseline), second) << "No keeps the baseline";

    ui().answers = {Answer::Yes};
    controller.undoSave();
    EXPECT_EQ(ui().shown, (Shown{"ask yes/no: Do you wish to return to the baseline saved 01/29/02  11:07:58 PM?",
                                 "ask yes/no: Do you wish to return to the baseline saved 01/29/02  11:07:58 PM?"}));
    EXPECT_EQ(ReadBytes(baseline), first);
    ASSERT_EQ(session().listing().rows(), 3);
    // GONE.SYS is listed although its file was removed: the rows come from the restored baseline,
    // not from the directory. The name is padded to 40 characters, 8 plus 32 blanks.
    EXPECT_EQ(session().listing().cell(0, 0), "GONE.SYS" + std::string(32, ' '));
    EXPECT_EQ(ui().summary, "3 Files [.MB]");
    EXPECT_FALSE(controller.saveEnabled());

    // The second undo returns to the save it took back.
    ui().answers = {Answer::Yes};
    controller.undoSave();
    EXPECT_EQ(ReadBytes(baseline), second);
}

TEST_F(UndoAccept, acceptSelected_takesTheRowIntoTheBaseline_andTheReportShowsTheRest) {
    // This run only writes the baseline; the second start() is the program that finds the changes
    // made in between.
    start();
    makeThreeChanges();
    Controller& controller = start();
    std::vector<std::string> remaining;
    // The front-end copies reportLines before it calls this, so reportLines keeps the report as
    // first shown and `remaining` holds it after the accept.
    ui().whileReportShown = [&](Grid& report) {
        // The CHANGED row, and a blank row past the changes, which is passed over.
        controller.acceptReportRows(report, {1, 7});
        for (int r = 0; r < report.rows(); ++r) {
            remaining.push_back(std::string(TrimRight(report.cell(r, 0))) + "|" + report.cell(r, 4));
        }
    };
    controller.scan();
    EXPECT_EQ(ui().reportLines[0], "GONE.SYS|MISSING");
    EXPECT_EQ(ui().reportLines[1], "GROWN.DLL|CHANGED");
    // NEW.EXE has moved up from row 2 to row 1, and blank rows still fill the report to ten.
    EXPECT_EQ(remaining, (Shown{"GONE.SYS|MISSING", "NEW.EXE|NEW", "|", "|", "|", "|", "|", "|", "|", "|"}));
    EXPECT_TRUE(controller.saveEnabled()) << "Save still accepts the rest";

    // A fresh program's scan against the baseline on disk finds the other two.
    Controller& again = start();
    again.scan();
    EXPECT_EQ(ui().reportLines, (Shown{"GONE.SYS|MISSING", "NEW.EXE|NEW", "|", "|", "|", "|", "|", "|", "|", "|"}));
}

TEST_F(UndoAccept, reportNotes_nameTheOneToOneRenamesOnly) {
    start();
    // A rename keeps size and time, so GONE.SYS and MOVED.SYS, both 40 bytes at kEvening, match
    // one to one.
    std::filesystem::rename(windows + "/gone.sys", windows + "/moved.sys");
    // Two NEW files of one size and time: neither is marked.
    std::filesystem::remove(windows + "/same.ini");
    MakeFile(windows + "/twin1.ini", 30, kMorning);
    MakeFile(windows + "/twin2.ini", 30, kMorning);
    Controller& controller = start();
    std::vector<std::string> notes;
    ui().whileReportShown = [&](Grid& report) {
        for (int r = 0; r < 5; ++r) notes.push_back(controller.reportRowNote(report, r));
    };
    controller.scan();
    EXPECT_EQ(ui().reportLines[0] + " " + ui().reportLines[1] + " " + ui().reportLines[2] + " " +
                  ui().reportLines[3] + " " + ui().reportLines[4],
              "GONE.SYS|MISSING SAME.INI|MISSING MOVED.SYS|NEW TWIN1.INI|NEW TWIN2.INI|NEW");
    EXPECT_EQ(notes, (Shown{"Probably renamed to MOVED.SYS", "", "Probably renamed from GONE.SYS", "", ""}));
    // The four files are GROWN.DLL, MOVED.SYS and the twins; the rename counts once though two
    // rows carry a note.
    EXPECT_EQ(ui().summary, "4 Files [.MB], 1 probable rename");
}

}  // namespace
}  // namespace kelvarin::flows

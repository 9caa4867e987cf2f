// The window flows against a scripted front-end: what the user is asked and
// told, the Save button, the option selected and the baselines on disk.
#include "flows/controller.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <span>
#include <stdexcept>

#include "common/file_answer.h"
#include "common/path_join.h"
#include "flows/print_date.h"
#include "flows/recording_document.h"
#include "flows/scripted_front_end.h"
#include "listing/scan_tuning.h"
#include "platform/lister.h"
#include "program_fixture.h"
#include "support/temp_directory.h"

namespace kelvarin::flows {
namespace {

using test::ScriptedFrontEnd;
using testsupport::MakeFile;
using testsupport::ReadBytes;
using Shown = std::vector<std::string>;

// Planted files carry this modification time, except one made exactly a day later, so what a scan
// finds comes from a changed size, a new name or a missing one, and expected date stamps can be
// computed from it.
constexpr std::int64_t kT = 857764628;
const std::string kAskYesNo = "ask yes/no: Do you wish to save the current Kelvarin?";
// Closing the window uses this form, because Cancel must be able to keep it open. Switching
// directory uses the yes/no form above, where No discards the scanned listing and goes on.
const std::string kAskYesNoCancel = "ask yes/no/cancel: Do you wish to save the current Kelvarin?";

// The error_code overload does not throw, so a file that is absent comes back as -1. An
// expectation then fails with a readable number, and a check such as "size > 0" also means "the
// file exists".
long FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long>(size);
}

// Two files in the Windows directory, one in the System directory.
class Flows : public test::ProgramFixture {
  protected:
    // An override replaces the base's SetUp, so that one has to be called by hand, and first. The
    // planted files fix numbers used below: two Windows files make a baseline of 80 * 3 = 240
    // bytes, one 80-byte unit per file and one more, and a third file makes it 320.
    void SetUp() override {
        ProgramFixture::SetUp();
        MakeFile(windows + "/win.ini", 10, kT);
        MakeFile(windows + "/user.dat", 20, kT);
        MakeFile(system + "/kernel.dll", 30, kT);
    }
    // A later run: the first one made the baseline.
    Controller& restart() {
        start();
        return start();
    }
    // A scan that finds one NEW file in the Windows directory, leaving Save enabled.
    void scanNewWindowsFile() {
        MakeFile(windows + "/added.txt", 7, kT);
        controller_->scan();
        ASSERT_TRUE(controller_->saveEnabled());
        frontEnd_->shown.clear();
    }

    // Names loaded from a baseline are padded with blanks to 40 characters, so the right end is
    // trimmed to let one expected name fit both a loaded and a freshly scanned listing. An empty
    // listing gives an empty string instead of reading a row that is not there.
    std::string firstName() const {
        const Grid& grid = session_->listing();
        return grid.rows() == 0 ? std::string() : std::string(TrimRight(grid.cell(0, 0)));
    }

    // These initialisers run while the fixture is constructed, before SetUp, so they depend on the
    // base class having set data in its own construction. They only build paths; the files appear
    // once a flow writes them.
    const std::string windowsBaseline = JoinPath(data, "windows.bsl");
    const std::string systemBaseline = JoinPath(data, "system.bsl");
};

TEST_F(Flows, firstRun_listsTheDirectoryAndWritesItsBaselineQuietly) {
    Controller& controller = start();
    EXPECT_EQ(ui().shown, Shown{});
    EXPECT_EQ(ui().summary, "2 Files [.MB]");
    EXPECT_EQ(firstName(), "USER.DAT");
    // Two files and one extra unit: 80 * 3 = 240 bytes.
    EXPECT_EQ(FileSize(windowsBaseline), 80L * 3);
    EXPECT_FALSE(ui().saveButton);
    EXPECT_FALSE(controller.saveEnabled());
    EXPECT_EQ(ui().option, DirectoryChoice::Windows);
    // Depth counts the busy states still open, so zero together with at least one busy time shows
    // that the busy state was entered and then left again.
    EXPECT_EQ(ui().busyDepth, 0);
    EXPECT_GE(ui().busyTimes, 1);
}

TEST_F(Flows, laterRun_showsTheStoredBaselineNotTheDirectory) {
    start();
    // Added between the two runs: the second start still lists the two stored rows, while the
    // summary counts three files.
    MakeFile(windows + "/later.txt", 5, kT);
    start();
    EXPECT_EQ(session().listing().rows(), 2);
    // The padded width of 40 is the mark of a row that was read from the baseline file.
    EXPECT_EQ(session().listing().cell(0, 0).size(), 40u);
    // The count is what the directory lists now; the megabytes are the baseline's.
    EXPECT_EQ(ui().summary, "3 Files [.MB]");
}

TEST_F(Flows, firstRun_unwritableBaselineIsToldAndSaveStaysEnabled) {
    // A missing data directory would be made: a file holds its place.
    rmdir(data.c_str());
    MakeFile(data, 1, kT);
    Controller& controller = start();
    ASSERT_EQ(ui().shown.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The rest
    // of the text depends on the system's error and is checked just for the path.
    EXPECT_EQ(ui().shown[0].rfind("warn: ", 0), 0u);
    EXPECT_NE(ui().shown[0].find(windowsBaseline), std::string::npos);
    EXPECT_TRUE(ui().saveButton);
    EXPECT_TRUE(controller.saveEnabled());
}

TEST_F(Flows, scanWithChanges_showsTheReportThenEnablesSave) {
    Controller& controller = restart();
    unlink((windows + "/user.dat").c_str());
    MakeFile(windows + "/fresh.exe", 30, kT);
    // Starts as true so that the check below also fails if the report is never shown and the
    // callback never runs.
    bool saveWhileShown = true;
    // Runs while the report is up, which is the only moment to see that Save is still off then.
    // After scan() returns, the button is already on.
    ui().whileReportShown = [&](Grid&) { saveWhileShown = ui().saveButton; };
    controller.scan();

    EXPECT_EQ(ui().shown, (Shown{"indicator", "report"}));
    EXPECT_FALSE(ui().indicatorUpDuringReport);
    EXPECT_FALSE(saveWhileShown);
    // Two changes are followed by eight blank rows, ten in all: a short report is filled up. The
    // missing file comes before the new one.
    EXPECT_EQ(ui().reportLines, (Shown{"USER.DAT|MISSING", "FRESH.EXE|NEW", "|", "|", "|", "|", "|", "|", "|", "|"}));
    EXPECT_TRUE(ui().saveButton);
    EXPECT_EQ(session().listing().rows(), 2);
    EXPECT_EQ(ui().summary, "2 Files [.MB]");
    EXPECT_EQ(ui().busyDepth, 0);
}

TEST_F(Flows, scanWithoutChanges_saysSoForTheChosenDirectory) {
    Controller& controller = start();
    controller.scan();
    EXPECT_EQ(ui().shown, (Shown{"indicator", "inform: There have been no changes to your Windows directory."}));
    EXPECT_FALSE(ui().saveButton);
    EXPECT_FALSE(ui().indicatorUp);

    // A first visit writes the System baseline from the directory, so the scan that follows
    // compares it with itself and finds nothing. The messages are cleared so that only the second
    // scan's are compared.
    controller.switchTo(DirectoryChoice::System);
    ui().shown.clear();
    controller.scan();
    EXPECT_EQ(ui().shown, (Shown{"indicator", "inform: There have been no changes to your System directory."}));
}

TEST_F(Flows, scanOfUnreadableDirectory_warnsAndKeepsTheListing) {
    Controller& controller = start();
    // The directory has to be emptied first, or rmdir would refuse to remove it and the scan would
    // still succeed.
    unlink((windows + "/win.ini").c_str());
    unlink((windows + "/user.dat").c_str());
    rmdir(windows.c_str());
    controller.scan();
    ASSERT_EQ(ui().shown.size(), 2u);
    // Entry 0 is the scan indicator, so the warning is entry 1. A total of two also rules out a
    // report or a "no changes" message.
    EXPECT_EQ(ui().shown[1].rfind("warn: ", 0), 0u);
    EXPECT_EQ(session().listing().rows(), 2);
    EXPECT_FALSE(ui().saveButton);
    EXPECT_FALSE(ui().indicatorUp);
}

TEST_F(Flows, save_writesTheListingAndDisablesSave_disabledSaveDoesNothing) {
    Controller& controller = start();
    MakeFile(windows + "/added.txt", 7, kT);
    controller.save();  // Save is disabled: the listing is not written
    EXPECT_EQ(FileSize(windowsBaseline), 80L * 3);

    // The file already exists, but the baseline does not hold it yet, so the scan still finds it
    // as new and turns Save on. Saving then writes three files: 80 * 4 = 320 bytes.
    scanNewWindowsFile();
    controller.save();
    EXPECT_EQ(FileSize(windowsBaseline), 80L * 4);
    EXPECT_FALSE(ui().saveButton);
    EXPECT_EQ(ui().shown, Shown{});
}

// A scan that fails part way is a warning, never "no changes" and never a
// partial report, and its baseline file is as it was: a directory read that
// fails half way (its end is not the directory's) leaves the listing and
// Save as the earlier scan left them; a bug in a part of the comparison, or
// memory that runs out, may have left the listing part refreshed, so it
// shows the baseline again and Save is off.
// Whether the lister looks files up on the threads that measure them one by
// one (where the directory gives every figure, as on Windows, nothing is
// measured one by one and nothing is asked).
bool LooksUpWhileMeasuring(const std::string& directory) {
    Lister lister;
    bool asked = false;
    // The callback leaves the answers untouched and just records that it was called, so the flag
    // stays false where the listing gets its figures without it.
    lister.setLookUp([&asked](std::span<const ListedFile>, std::span<FileAnswer>) { asked = true; });
    EXPECT_TRUE(lister.setPath(directory));
    return asked;
}

TEST_F(Flows, failingScan_warnsAndLeavesTheBaselineAsItWas) {
    // One planted failure and its outcome. The warning is compared word for word, and listingKept
    // decides both the rows expected afterwards and whether Save is still on.
    struct Case {
        const char* what;
        std::function<void(Session&)> plant;
        std::string warning;
        bool listingKept;
    };
    const std::string failed = "warn: The scan of " + windows;
    const std::string after = " Nothing was compared, and the baseline is as it was.";
    std::vector<Case> cases = {
        {"a directory read error after two entries",
         [](Session& s) { s.lister().setReadFault([](std::size_t read) { return read == 2 ? EIO : 0; }); },
         "warn: Cannot read the directory " + windows + ": Input/output error", true},
        {"a bug in a part of the comparison",
         [](Session& s) {
             ScanTuning tuning;
             tuning.partFault = [](std::size_t part) {
                 if (part == 0) throw std::logic_error("planted fault");
             };
             s.setTuning(tuning);
         },
         failed + " failed: planted fault." + after, false},
        {"memory that runs out in a part",
         [](Session& s) {
             ScanTuning tuning;
             // Two parts are asked for so that part 1 exists and its fault is reached.
             tuning.compareParts = 2;
             tuning.partFault = [](std::size_t part) {
                 if (part == 1) throw std::bad_alloc();
             };
             s.setTuning(tuning);
         },
         failed + " ran out of memory." + after, false},
    };
    // The measuring fault can be reached only where files are measured one by one. Elsewhere the
    // scan would succeed and the expected warning would be missing, so the case is added only
    // after probing.
    if (LooksUpWhileMeasuring(windows)) {
        cases.push_back({"a bug on a measuring thread",
                         [](Session& s) {
                             ScanTuning tuning;
                             tuning.threads = 4;
                             tuning.measuringFault = [] { throw std::logic_error("planted fault"); };
                             s.setTuning(tuning);
                         },
                         failed + " failed: planted fault." + after, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a baseline, the first start inside restart() writes a new one from the two
        // original files, so a case does not inherit the baseline of the one before.
        std::filesystem::remove(windowsBaseline);
        Controller& controller = restart();
        // Save on from an earlier scan, whose listing has three rows.
        scanNewWindowsFile();
        const std::string before = ReadBytes(windowsBaseline);
        // A new file and a size changed from 10 to 11 give the failing scan something to report.
        // The directory now holds four files, so a listing wrongly taken from it would differ from
        // both expected row counts, 3 and 2.
        MakeFile(windows + "/later.txt", 3, kT);
        MakeFile(windows + "/win.ini", 11, kT);
        // Planted after the helper's scan, which has to succeed, and on the session that restart()
        // made last.
        c.plant(session());
        controller.scan();
        EXPECT_EQ(ui().shown, (Shown{"indicator", c.warning}));
        EXPECT_EQ(controller.saveEnabled(), c.listingKept);
        // Three rows are the earlier scan's listing, still unsaved; two are the stored baseline
        // shown again.
        EXPECT_EQ(session().listing().rows(), c.listingKept ? 3 : 2);
        EXPECT_EQ(ReadBytes(windowsBaseline), before);
        // With Save off, a call to save() must leave the file alone. The kept listing is left out,
        // because there Save is on and would rightly rewrite the baseline.
        if (!c.listingKept) {
            controller.save();
            EXPECT_EQ(ReadBytes(windowsBaseline), before);
        }
        // Puts the directory back to the two original files and sizes for the next case.
        std::filesystem::remove(windows + "/later.txt");
        std::filesystem::remove(windows + "/added.txt");
        MakeFile(windows + "/win.ini", 10, kT);
    }
}

// As an I/O error would: tests run as root, where modes stop nothing.
void FailToMeasure(Session& session, std::string_view file) {
    // The hook outlives this call, so it captures its own copy of the name and not the view. The
    // match is exact, and names arrive as spelled on disk: pass "stuck.dll", although messages
    // show STUCK.DLL.
    const std::string name(file);
    session.lister().setMeasureFault([name](std::string_view listed) { return listed == name ? EIO : 0; });
}

TEST_F(Flows, unmeasurableFile_warnsOnceBeforeTheReport_andSaveIsRefusedWithTheOldFileKept) {
    // Made before restart(), so the stored baseline has its figures, and the later failure
    // concerns a known file, not a new one.
    MakeFile(windows + "/stuck.dll", 20, kT);
    Controller& controller = restart();
    const std::string before = ReadBytes(windowsBaseline);
    MakeFile(windows + "/fresh.exe", 30, kT);
    FailToMeasure(session(), "stuck.dll");
    controller.scan();
    EXPECT_EQ(ui().shown, (Shown{"indicator",
                                 "warn: 1 file in " + windows +
                                     " could not be measured and was not compared: STUCK.DLL (Input/output error). No "
                                     "baseline is saved while a file has no size or time.",
                                 "report"}));
    EXPECT_TRUE(ui().saveButton);

    ui().shown.clear();
    controller.save();
    EXPECT_EQ(ui().shown, (Shown{"warn: The baseline file " + windowsBaseline +
                                 " was not saved: STUCK.DLL could not be measured, so it has no size or time. The "
                                 "previous baseline is unchanged."}));
    // A refused save leaves the button on, so the listing still counts as unsaved and the user can
    // try again.
    EXPECT_TRUE(ui().saveButton);
    EXPECT_EQ(ReadBytes(windowsBaseline), before);
}

TEST_F(Flows, unmeasurableFileAndNoChanges_warnsWithoutSayingNothingChanged) {
    MakeFile(windows + "/stuck.dll", 20, kT);
    Controller& controller = start();
    FailToMeasure(session(), "stuck.dll");
    controller.scan();
    // Just the indicator and the warning: claiming "no changes" would be false while one file was
    // not compared.
    ASSERT_EQ(ui().shown.size(), 2u);
    EXPECT_EQ(ui().shown[1].rfind("warn: 1 file in ", 0), 0u);
    EXPECT_FALSE(ui().saveButton);
}

struct CloseCase {
    const char* name;
    bool unsaved;
    Answer answer;
    bool saveFails;
    bool closes;
    // The marker is -2 because -1 is already a real result of FileSize.
    long baselineSize;  // -2: not checked
    bool saveAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, since Flows already brings the test base class;
// TestWithParam would bring in a second one.
class CloseRequest : public Flows, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, offersToSaveWhenUnsaved) {
    const CloseCase& c = GetParam();
    Controller& controller = start();
    if (c.unsaved) scanNewWindowsFile();
    if (c.saveFails) {
        // A directory in the baseline's place: the rename over it fails.
        unlink(windowsBaseline.c_str());
        std::filesystem::create_directory(windowsBaseline);
    }
    // Queued even when no question is expected: the "nothingUnsaved" case holds Cancel, yet the
    // window closes, so the answer cannot have been used.
    ui().answers = {c.answer};
    EXPECT_EQ(controller.closeRequested(), c.closes);
    if (!c.unsaved) {
        EXPECT_EQ(ui().shown, Shown{});
    } else {
        ASSERT_GE(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0], kAskYesNoCancel);
        // A failed save adds its warning after the question.
        EXPECT_EQ(ui().shown.size(), c.saveFails ? 2u : 1u);
        if (c.saveFails) {
            EXPECT_EQ(ui().shown[1].rfind("warn: ", 0), 0u);
        }
    }
    if (c.baselineSize != -2) {
        EXPECT_EQ(FileSize(windowsBaseline), c.baselineSize);
    }
    // Answering No closes without saving and leaves Save on, since the listing is still unsaved;
    // only a successful save turns it off.
    EXPECT_EQ(ui().saveButton, c.saveAfter);
    EXPECT_EQ(ui().busyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, CloseRequest,
    ::testing::Values(CloseCase{"nothingUnsaved_asksNothing", false, Answer::Cancel, false, true, 80L * 3, false},
                      CloseCase{"yes_savesAndCloses", true, Answer::Yes, false, true, 80L * 4, false},
                      CloseCase{"no_closesWithoutSaving", true, Answer::No, false, true, 80L * 3, true},
                      CloseCase{"cancel_keepsTheWindowAndSave", true, Answer::Cancel, false, false, 80L * 3, true},
                      // -2: the directory in the baseline's place is not measured.
                      CloseCase{"yesButSaveFails_keepsTheWindow", true, Answer::Yes, true, false, -2, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

struct SwitchCase {
    const char* name;
    bool unsaved;
    Answer answer;
    bool saveFails;
    DirectoryChoice after;
    long windowsSize;  // -2: not checked
    // Whether the System baseline exists afterwards. It must not when a failed save stops the
    // switch, because System is then not visited.
    bool systemMade;
    bool saveAfter;
    std::string firstName;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchToSystem : public Flows, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchToSystem, offersToSaveTheDirectoryBeingLeft) {
    const SwitchCase& c = GetParam();
    Controller& controller = start();
    if (c.unsaved) scanNewWindowsFile();
    if (c.saveFails) {
        unlink(windowsBaseline.c_str());
        std::filesystem::create_directory(windowsBaseline);
    }
    ui().answers = {c.answer};
    controller.switchTo(DirectoryChoice::System);

    if (c.unsaved) {
        ASSERT_GE(ui().shown.size(), 1u);
        EXPECT_EQ(ui().shown[0], kAskYesNo);
        EXPECT_EQ(ui().shown.size(), c.saveFails ? 2u : 1u);
    } else {
        EXPECT_EQ(ui().shown, Shown{});
    }
    // The session's choice and the option on screen have to agree. After a failed save both say
    // Windows, so the user still sees the listing that could not be saved.
    EXPECT_EQ(session().state().choice, c.after);
    EXPECT_EQ(ui().option, c.after);
    if (c.windowsSize != -2) {
        EXPECT_EQ(FileSize(windowsBaseline), c.windowsSize);
    }
    EXPECT_EQ(FileSize(systemBaseline) > 0, c.systemMade);
    EXPECT_EQ(ui().saveButton, c.saveAfter);
    EXPECT_EQ(firstName(), c.firstName);
    EXPECT_EQ(ui().busyDepth, 0);
}

// The Windows size tells the answers apart: Yes leaves 80 * 4 = 320 bytes, No leaves the old 240.
// In the failing case the first name stays ADDED.TXT, which shows that the scanned listing was not
// lost.
INSTANTIATE_TEST_SUITE_P(Flows, SwitchToSystem,
                         ::testing::Values(SwitchCase{"firstVisit_createsTheSystemBaseline", false, Answer::No, false,
                                                      DirectoryChoice::System, 80L * 3, true, false, "KERNEL.DLL"},
                                           SwitchCase{"yes_savesTheWindowsListingFirst", true, Answer::Yes, false,
                                                      DirectoryChoice::System, 80L * 4, true, false, "KERNEL.DLL"},
                                           SwitchCase{"no_discardsTheScannedState", true, Answer::No, false,
                                                      DirectoryChoice::System, 80L * 3, true, false, "KERNEL.DLL"},
                                           SwitchCase{"yesButSaveFails_staysOnWindowsWithSaveEnabled", true,
                                                      Answer::Yes, true, DirectoryChoice::Windows, -2, false, true,
                                                      "ADDED.TXT"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(Flows, secondVisitToSystem_loadsItsBaselineNotTheDirectory) {
    Controller& controller = start();
    controller.switchTo(DirectoryChoice::System);
    controller.switchTo(DirectoryChoice::Windows);
    EXPECT_EQ(session().listing().rows(), 2);
    // Added after the first visit stored System's baseline, so the listing stays at one row while
    // the summary counts two files.
    MakeFile(system + "/new.dll", 30, kT);
    controller.switchTo(DirectoryChoice::System);
    EXPECT_EQ(session().listing().rows(), 1);
    EXPECT_EQ(session().listing().cell(0, 0).size(), 40u);
    EXPECT_EQ(ui().summary, "2 Files [.MB]");
    EXPECT_EQ(ui().shown, Shown{});
}

TEST_F(Flows, answeredNo_goingBackShowsTheOldBaseline) {
    Controller& controller = start();
    scanNewWindowsFile();
    ui().answers = {Answer::No};
    controller.switchTo(DirectoryChoice::System);
    controller.switchTo(DirectoryChoice::Windows);
    EXPECT_EQ(session().listing().rows(), 2);
    // One question for two switches: No dropped the scanned listing, so the way back has nothing
    // unsaved to ask about.
    EXPECT_EQ(ui().shown, Shown{kAskYesNo});
}

TEST_F(Flows, choosingTheSelectedDirectory_doesNothing) {
    Controller& controller = start();
    // Leaves unsaved changes on purpose. Treating this choice as a real switch would ask about
    // saving, or reload the two-row baseline over the three scanned rows.
    scanNewWindowsFile();
    controller.switchTo(DirectoryChoice::Windows);
    EXPECT_EQ(ui().shown, Shown{});
    EXPECT_TRUE(ui().saveButton);
    EXPECT_EQ(session().listing().rows(), 3);
}

TEST_F(Flows, windowsBaselineDeletedWhileRunning_loadsEmptyAndLeavesTwoBytes) {
    Controller& controller = start();
    controller.switchTo(DirectoryChoice::System);
    // Deleted while System is shown, so the loss is met on the way back. Unlike a first start, the
    // directory does not refill the baseline: the listing is empty and the file holds 2 bytes, not
    // 240.
    unlink(windowsBaseline.c_str());
    controller.switchTo(DirectoryChoice::Windows);
    EXPECT_EQ(session().listing().rows(), 0);
    EXPECT_EQ(FileSize(windowsBaseline), 2L);
    EXPECT_EQ(ui().summary, "2 Files [.MB]");
}

TEST_F(Flows, windowsBaselineUnreadable_warnsNamingItAndListsNothing) {
    Controller& controller = start();
    controller.switchTo(DirectoryChoice::System);
    unlink(windowsBaseline.c_str());
    // A directory at that path exists but cannot be read as a file, which gives a read failure and
    // not a missing baseline.
    std::filesystem::create_directory(windowsBaseline);
    controller.switchTo(DirectoryChoice::Windows);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].rfind("warn: ", 0), 0u);
    EXPECT_NE(ui().shown[0].find(windowsBaseline), std::string::npos);
    EXPECT_EQ(session().listing().rows(), 0);
}

TEST_F(Flows, listingRow_opensPropertiesOfItsFile) {
    // Two starts make the listing come from the baseline, whose names are padded. Row 1 is
    // WIN.INI, after USER.DAT in row 0.
    Controller& controller = restart();
    EXPECT_EQ(controller.openListingRow(1), RowOpening::Properties);
    EXPECT_EQ(ui().shown, Shown{"properties: WIN.INI"});
    // The name exactly as the grid holds it, blanks included.
    EXPECT_EQ(session().state().selectedFileName.size(), 40u);
}

TEST_F(Flows, reportRows_openPropertiesExceptMissingAndBlankOnes) {
    Controller& controller = start();
    unlink((windows + "/user.dat").c_str());
    MakeFile(windows + "/fresh.ini", 1023, kT);
    std::vector<RowOpening> opened;
    // The rows are opened while the report is up, through the grid the front-end hands over. Row 0
    // is the missing USER.DAT, row 1 the new FRESH.INI, and row 5 one of the blank filling rows.
    ui().whileReportShown = [&](Grid& report) {
        opened.push_back(controller.openReportRow(report, 0));
        opened.push_back(controller.openReportRow(report, 1));
        opened.push_back(controller.openReportRow(report, 5));
    };
    controller.scan();
    EXPECT_EQ(opened, (std::vector<RowOpening>{RowOpening::MissingFile, RowOpening::Properties, RowOpening::Nothing}));
    // Only the row of an existing file adds a message; the missing and blank rows are told apart
    // by their return values alone.
    EXPECT_EQ(ui().shown, (Shown{"indicator", "report", "properties: FRESH.INI"}));
}

TEST_F(Flows, copy_putsEveryRowsLineWithCrLfOnTheClipboard) {
    Controller& controller = start();
    MakeFile(windows + "/win.ini", 150, kT);
    unlink((windows + "/user.dat").c_str());
    MakeFile(windows + "/c.txt", 7, kT + 86400);
    std::string copied;
    ui().whileReportShown = [&](Grid& report) {
        controller.copy(report);
        // Kept aside because the second copy below replaces the clipboard.
        copied = ui().clipboard;
    };
    controller.scan();
    // The old figures of changed and missing files, no status; blank rows are bare CR LF.
    const std::string stamp = testsupport::UtcStamp(kT);
    // Sizes are right-aligned in nine places after the trimmed name: seven blanks and "20", or
    // eight and "7". WIN.INI shows the old 10, not 150. Three filled lines and seven bare ones
    // make the ten report rows.
    EXPECT_EQ(copied, "USER.DAT       20" + stamp + "\r\n" + "WIN.INI       10" + stamp + "\r\n" + "C.TXT        7" +
                          testsupport::UtcStamp(kT + 86400) + "\r\n" + std::string("\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(ui().busyDepth, 0);

    controller.copy(session().listing());
    // The main listing holds the new state: the missing file is gone, WIN.INI has its new size of
    // 150, and no blank rows follow.
    EXPECT_EQ(ui().clipboard,
              "C.TXT        7" + testsupport::UtcStamp(kT + 86400) + "\r\n" + "WIN.INI      150" + stamp + "\r\n");
}

class PrintingFrontEnd : public ScriptedFrontEnd {
  public:
    using ScriptedFrontEnd::ScriptedFrontEnd;
    std::unique_ptr<PrintDocument> openPrintDocument() override {
        shown.push_back("choose printer");
        // A null document stands for the user calling off the choice of printer.
        if (!document) return nullptr;
        // Ownership goes to the caller and the member becomes null, so each print needs a document
        // set beforehand or it is called off.
        return std::move(document);
    }
    std::unique_ptr<test::RecordingDocument> document;
};

TEST_F(Flows, print_headerNamesTheWatchedDirectoryAndMainSummary) {
    // The source is shared by the whole program, so it is set back at the end, or later tests
    // would print this fixed Friday.
    SetPrintDateSource([] {
        LocalTime t;
        t.year = 1997;
        t.month = 3;
        t.day = 7;
        t.weekday = 5;
        return t;
    });
    Session session(state());
    PrintingFrontEnd frontEnd(session.state());
    Controller controller(session, frontEnd);
    controller.startUp();

    // Called off at the printer's choice: nothing more happens.
    controller.print(session.listing());
    EXPECT_EQ(frontEnd.shown, Shown{"choose printer"});
    // The one busy time comes from starting up; a print that is called off adds none.
    EXPECT_EQ(frontEnd.busyTimes, 1);

    // A grid unrelated to the session: the header must still give the watched directory and "2
    // FILES", although this report has a single row.
    Grid report(5);
    report.setRows(1);
    report.setCell(0, 0, "NEW.TXT");
    report.setCell(0, 4, "NEW");
    std::vector<test::PrintedText> printed;
    frontEnd.document = std::make_unique<test::RecordingDocument>();
    // The document is given away when printing, so its texts are collected in a vector that
    // outlives it.
    frontEnd.document->keepIn = &printed;
    controller.print(report);
    std::vector<std::string> texts;
    for (const test::PrintedText& text : printed) texts.push_back(text.text);
    // Four header texts come before the row. The row's status in column 4 is left out, and its
    // empty columns leave no trailing blanks.
    EXPECT_EQ(texts, (Shown{"Kelvarin V1.0                     Friday, March 07, 1997", " ", ToUpperAscii(windows),
                            "2 FILES [.MB]", "NEW.TXT"}));
    EXPECT_EQ(frontEnd.shown, (Shown{"choose printer", "choose printer"}));
    EXPECT_EQ(frontEnd.busyDepth, 0);

    // A document that cannot be started is told in a warning.
    frontEnd.document = std::make_unique<test::RecordingDocument>();
    frontEnd.document->failBegin = true;
    controller.print(report);
    EXPECT_EQ(frontEnd.shown.back(), "warn: Could not print to out.pdf.");
    SetPrintDateSource({});
}

}  // namespace
}  // namespace kelvarin::flows

// The settings dialog and its overlap warning: the overlap rule, applying
// with a restart, saving and reading back, the maker defaults, closing.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Beep.h"
#include "DefSet.h"
#include "FakeFrameServices.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

using namespace ovr;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps each CR LF as two bytes, which the line checks depend on. A file that cannot
// be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Splits at CR LF and drops the pair: "a\r\nb\r\n" gives "a" and "b". A lone LF stays inside its
// line and makes it differ from the expected text. Text after the last pair is reported as a
// failure and is not in the result.
std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
        out.push_back(bytes.substr(start, p - start));
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return out;
}

// Only read by the tests. Those that save work on a copy of it in the temporary folder.
const std::string kShipped = std::string(OV_DATA_DIR) + "/OvrinVDef.txt";

// Each test starts from the shipped settings in the simulator's record, a new fake frame and an
// empty current folder. Dialog, record and frame are shared through global access, so the order in
// SetUp and TearDown matters.
class DefSetTest : public ::testing::Test {
protected:
    // Counts the restarts the dialog asks for and keeps a copy of the settings at each, so a test
    // can see what the record held at that moment.
    std::unique_ptr<test::FakeFrameServices> frame;
    // Counted by the hook, so a test that installs its own hook leaves this at 0.
    int warnings = 0;
    bool answerReset = true;  // "再設定"; false: "このまま強制的に実行"
    QTemporaryDir dir;
    fs::path oldCwd;

    void SetUp() override {
        ResetSim();
        ResetBeepCount();
        // Must follow ResetSim, which starts the simulator afresh and would otherwise undo the
        // loaded record.
        DefSet_Setting_from_File(kShipped, Sim().DefSetBuf);
        frame = std::make_unique<test::FakeFrameServices>();
        // Answers the warning at once in the user's place. Without it the warning would wait in
        // its own loop for a click that never comes.
        AreaNgMsgTestHook = [this](AreaNgMsg& w) {
            ++warnings;
            EXPECT_TRUE(w.isVisible());
            if (answerReset) w.OKSW_Click();
            else w.KyoukouGO_Click();
        };
        oldCwd = fs::current_path();
        // SettingsFileName is a bare name, so both the tests and the dialog's save end up in this
        // folder and not in the one the tests were started from.
        fs::current_path(dir.path().toStdString());
    }
    void TearDown() override {
        // The temporary folder is removed after TearDown, when the fixture's members go, and
        // should not be the current folder by then.
        fs::current_path(oldCwd);
        // The hook holds the fixture's address and would otherwise outlive it.
        AreaNgMsgTestHook = nullptr;
        // Gives each test a dialog of its own: DefSetForm makes a new one once the old one is
        // gone. It goes before the frame and the record are taken down.
        delete &DefSetForm();
        // An object given to deleteLater waits for an event loop, and none runs here. Asking for
        // this one event type deletes it now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        ResetSim();
    }

    // The controls are filled from the record before the window shows. Calling this again
    // therefore drops every choice that was not applied.
    DefSet& openDialog() {
        DefSet& d = DefSetForm();
        d.DefSet_BufToDisp();
        d.show();
        return d;
    }
    // Sets everything the overlap check looks at, so no choice is carried over from the case
    // before. The place in each list is the value itself: 0x2C is the entry 2CH.
    static void chooseArea(DefSet& d, int sa1, int own1, int sa2, int own2, int sa3, int own3, int sa4, int dosa) {
        d.SaSel[1]->setCurrentIndex(sa1);
        d.OwnSel[1]->setCurrentIndex(own1);
        d.SaSel[2]->setCurrentIndex(sa2);
        d.OwnSel[2]->setCurrentIndex(own2);
        d.SaSel[3]->setCurrentIndex(sa3);
        d.OwnSel[3]->setCurrentIndex(own3);
        d.SaSel[4]->setCurrentIndex(sa4);
        d.DoSaSel->setCurrentIndex(dosa);
    }
};

}  // namespace

// A station takes OWN blocks from its SA on, at least one and none beyond block 63; station 4
// takes a single block. SA 00H with OWN 4 is 0 to 3, so 03H overlaps and 04H does not. SA 3EH with
// OWN 5 ends at 3FH. In the last case station 3 covers 0 to 62, and only 3FH stays free. DOSA
// plays no part.
TEST_F(DefSetTest, OverlapRule) {
    struct Case {
        const char* name;
        int sa1, own1, sa2, own2, sa3, own3, sa4, dosa;
        bool overlap;
    };
    const Case cases[] = {
        {"the shipped areas", 0x00, 4, 0x10, 4, 0x20, 4, 0x30, 0, false},
        {"station 2 inside station 1's four blocks", 0x00, 4, 0x03, 4, 0x20, 4, 0x30, 0, true},
        {"touching: station 2 right after station 1", 0x00, 4, 0x04, 4, 0x20, 4, 0x30, 0, false},
        {"OWN 0 is one block: same SA overlaps", 0x05, 0, 0x05, 1, 0x20, 4, 0x30, 0, true},
        {"OWN 0 is one block: next SA is free", 0x05, 0, 0x06, 1, 0x20, 4, 0x30, 0, false},
        {"an area ends at block 63: IO station at 3FH", 0x00, 4, 0x10, 4, 0x3E, 5, 0x3F, 0, true},
        {"an area ends at block 63: IO station below it", 0x00, 4, 0x10, 4, 0x3E, 5, 0x3D, 0, false},
        {"IO station inside a memory-mode area", 0x00, 4, 0x10, 4, 0x20, 4, 0x12, 0, true},
        {"IO station right after an area", 0x00, 4, 0x10, 4, 0x20, 4, 0x14, 0, false},
        {"DOSA on an own area is no overlap", 0x00, 4, 0x10, 4, 0x20, 4, 0x30, 0x10, false},
        {"DOSA on the IO station's block is no overlap", 0x00, 4, 0x10, 4, 0x20, 4, 0x30, 0x30, false},
        {"station 3 over stations 1 and 2", 0x00, 1, 0x10, 1, 0x00, 63, 0x3F, 0, true},
    };
    DefSet& d = openDialog();
    for (const Case& c : cases) {
        chooseArea(d, c.sa1, c.own1, c.sa2, c.own2, c.sa3, c.own3, c.sa4, c.dosa);
        // The check is asked directly and only answers; no warning is shown and nothing is
        // applied.
        EXPECT_EQ(d.DefSet_AreaNgCheck(), c.overlap) << c.name;
    }
}

TEST_F(DefSetTest, DisplayShowsTheRecordWithoutRunningHandlers) {
    DefSetBufT& b = Sim().DefSetBuf;
    // The record keeps true as -1 and false as 0, so a 1 counts as not ticked.
    b.CableConect = 1;  // only -1 ticks a box
    b.OpneKairo = 0;
    b.KairoCPU = 0;
    b.SaSel[3] = 0x2C;
    b.BpsSel = 2;
    DefSet& d = openDialog();
    EXPECT_FALSE(d.CableConect->isChecked());
    EXPECT_TRUE(d.AllStart->isChecked());
    EXPECT_TRUE(d.KairoIo->isChecked());
    EXPECT_FALSE(d.KairoCPU->isEnabled());
    EXPECT_FALSE(d.KairoIo->isEnabled());
    EXPECT_EQ(d.SaSel[3]->currentIndex(), 0x2C);
    EXPECT_EQ(d.SaSel[3]->currentText(), " 2CH ");
    // The list runs against the switch values: position 2 is 1H and position 3 is 0H.
    EXPECT_EQ(d.BpsSel->currentText(), " 1H   3Mbps");
    EXPECT_EQ(d.SaSel[1]->count(), 64);
    EXPECT_EQ(d.BpsSel->count(), 4);
    // Setting a control from the program can set off its handler. No restart, no beep and no
    // warning means that filling the dialog did not do so.
    EXPECT_EQ(frame->restarts, 0);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(warnings, 0);

    // Ticking OpneKairo enables the pair without changing its choice.
    d.OpneKairo->click();
    EXPECT_TRUE(d.KairoCPU->isEnabled());
    EXPECT_TRUE(d.KairoIo->isChecked());
}

TEST_F(DefSetTest, ApplyNowRestartsWithTheNewValues) {
    DefSet& d = openDialog();
    d.CableConect->setChecked(false);
    d.IntStop[2]->setChecked(true);
    d.OpenReg64[3]->setChecked(true);
    d.OpneKairo->setChecked(false);
    // setChecked() sends no clicked signal, so the handler that disables the pair is called by
    // hand.
    d.OpneKairo_Click();
    d.KairoIo->setChecked(true);  // disabled, still applied
    d.SaSel[1]->setCurrentIndex(0x08);
    d.OwnSel[2]->setCurrentIndex(0);
    d.DoSaSel->setCurrentIndex(0x20);
    d.BpsSel->setCurrentIndex(3);
    // A copy, taken before applying, to show that the maker lines come through unchanged.
    const auto maker = Sim().DefSetBuf.MakerDefLines;

    d.NowGo_Click();
    // Station 1 now holds blocks 8 to 11 and station 2 only block 10H, so the new areas are free
    // of each other.
    EXPECT_EQ(warnings, 0);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(frame->restarts, 1);
    // The copy was made inside the restart. The new values in it show that the record was written
    // first; a restart before that would run with the old ones.
    const DefSetBufT& seen = frame->settingsAtRestart[0];
    EXPECT_EQ(seen.CableConect, 0);
    EXPECT_EQ(seen.IntStop[2], -1);
    EXPECT_EQ(seen.OpenReg64[3], -1);
    EXPECT_EQ(seen.OpneKairo, 0);
    EXPECT_EQ(seen.KairoCPU, 0);
    EXPECT_EQ(seen.SaSel[1], 0x08);
    EXPECT_EQ(seen.OwnSel[2], 0);
    EXPECT_EQ(seen.DoSaSel, 0x20);
    EXPECT_EQ(seen.BpsSel, 3);
    EXPECT_EQ(seen.AllStart, -1);  // untouched controls keep their values
    EXPECT_EQ(seen.MakerDefLines, maker);
}

TEST_F(DefSetTest, WarningChoices) {
    // A copy, since Sim().DefSetBuf itself is what must stay the same.
    const DefSetBufT before = Sim().DefSetBuf;
    DefSet& d = openDialog();

    // "再設定": the controls show the record again; nothing applied.
    d.SaSel[2]->setCurrentIndex(0x02);
    d.CableConect->setChecked(false);
    ResetBeepCount();
    d.NowGo_Click();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(BeepCount(), 1);
    // CANSEL tells the dialog which button was used: true goes back to the settings, false applies
    // them in spite of the overlap.
    EXPECT_TRUE(AreaNgMsgForm().CANSEL);
    EXPECT_FALSE(AreaNgMsgForm().isVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(frame->restarts, 0);
    EXPECT_EQ(d.SaSel[2]->currentIndex(), 0x10);
    // Going back restores every control from the record, also those that have nothing to do with
    // the areas.
    EXPECT_TRUE(d.CableConect->isChecked());
    EXPECT_EQ(Sim().DefSetBuf, before);

    // The same warning again, and "このまま強制的に実行": the overlapping
    // areas are applied.
    AreaNgMsg* first = &AreaNgMsgForm();
    d.SaSel[2]->setCurrentIndex(0x02);
    answerReset = false;
    d.NowGo_Click();
    EXPECT_EQ(warnings, 2);
    // The warning is kept and shown again rather than made anew, so CANSEL must be set by each
    // answer.
    EXPECT_EQ(&AreaNgMsgForm(), first);
    EXPECT_FALSE(AreaNgMsgForm().CANSEL);
    ASSERT_EQ(frame->restarts, 1);
    EXPECT_EQ(frame->settingsAtRestart[0].SaSel[2], 0x02);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DefSetTest, WarningLayout) {
    DefSet& d = openDialog();
    d.SaSel[2]->setCurrentIndex(0x00);
    d.NowGo_Click();
    // The hook has already answered and hidden the warning; its controls keep their places and can
    // still be measured.
    AreaNgMsg& w = AreaNgMsgForm();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("　　Ａｒｅａ　Ｓｅｔｔｉｎｇ　Ａｔｔｅｎｔｉｏｎ"));
    // Both messages fit the window; the buttons share a vertical centre,
    // each centred in its half.
    const QFontMetricsF fm(w.font());
    const int width = w.client()->width();
    // The text width is a fraction and the window's a whole number, so half a pixel is allowed for
    // rounding.
    EXPECT_GE(width + 0.5, fm.horizontalAdvance(AreaNgMsg::Message1));
    EXPECT_GE(width + 0.5, fm.horizontalAdvance(AreaNgMsg::Message2));
    EXPECT_EQ(w.KyoukouGO->geometry().center().y(), w.OKSW->geometry().center().y());
    EXPECT_NEAR(w.KyoukouGO->geometry().center().x(), width / 4, 2);
    EXPECT_NEAR(w.OKSW->geometry().center().x(), 3 * width / 4, 2);
    EXPECT_LE(w.OKSW->geometry().bottom(), w.client()->height());
    EXPECT_EQ(w.KyoukouGO->text(), QString::fromUtf8("このまま強制的に実行"));
    EXPECT_EQ(w.OKSW->text(), QString::fromUtf8("再設定"));
}

// The warning stands in the middle of the dialog's height, by the outer
// heights of both windows (790 and 161), from its first showing on; its left
// edge is 27 px (apply) or 400 twips (save) right of the dialog's.
TEST_F(DefSetTest, WarningIsPlacedByTheOuterHeightsFromItsFirstShowing) {
    std::ofstream(SettingsFileName, std::ios::binary) << slurp(kShipped);
    DefSet& d = openDialog();
    d.move(100, 20);
    QPoint offset;
    AreaNgMsgTestHook = [&](AreaNgMsg& w) {
        offset = w.pos() - d.pos();
        w.OKSW_Click();
    };
    d.SaSel[2]->setCurrentIndex(0x00);
    d.NowGo_Click();
    // Half of 790 - 161 is 314.5, which no window position can hold; 0.6 accepts both 314 and 315.
    EXPECT_NEAR(offset.y(), (790 - 161) / 2.0, 0.6);
    EXPECT_EQ(offset.x(), 27);
    d.Save_Click();
    EXPECT_NEAR(offset.y(), (790 - 161) / 2.0, 0.6);
    EXPECT_EQ(offset.x(), 27);  // 400 twips
}

// Saving and applying are separate: Save writes the controls to the file and leaves the record
// alone, and only NowGo_Click puts them into the record.
TEST_F(DefSetTest, SaveThenReadBack) {
    std::ofstream(SettingsFileName, std::ios::binary) << slurp(kShipped);
    const DefSetBufT before = Sim().DefSetBuf;
    DefSet& d = openDialog();
    d.BpsSel->setCurrentIndex(3);  // " 0H Ext-bps": stored as position 3
    d.Memory00Clear->setChecked(false);
    d.SaSel[4]->setCurrentIndex(0x3A);
    d.Save_Click();

    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(frame->restarts, 0);
    EXPECT_EQ(Sim().DefSetBuf, before);  // saving leaves the record

    const std::string written = slurp(SettingsFileName);
    const std::vector<std::string> lines = crlfLines(written);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[1], "Memory00Clear=False");
    // Values are written as two hexadecimal digits without a prefix.
    EXPECT_EQ(lines[26], "SaSel(4)_=3A");
    EXPECT_EQ(lines[31], "BpsSel___=03");
    for (int i = 32; i < 50; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "----------");
    // The maker block, byte for byte as shipped.
    const std::vector<std::string> shipped = crlfLines(slurp(kShipped));
    ASSERT_EQ(shipped.size(), 101u);
    for (std::size_t i = 50; i < 101; ++i) EXPECT_EQ(lines[i], shipped[i]) << "line " << i + 1;

    DefSetBufT back;
    // Reads the file with the loader the fixture uses for the shipped settings, so writer and
    // reader are checked against each other and not only against the text.
    DefSet_Setting_from_File(SettingsFilePath(), back);
    EXPECT_EQ(back.BpsSel, 3);
    EXPECT_EQ(back.Memory00Clear, 0);
    EXPECT_EQ(back.SaSel[4], 0x3A);
    EXPECT_EQ(back.MakerDefLines, before.MakerDefLines);
}

TEST_F(DefSetTest, SaveWithOverlapAndResetWritesNothing) {
    std::ofstream(SettingsFileName, std::ios::binary) << "old";
    DefSet& d = openDialog();
    // Block 11H lies in station 2's area, 10H to 13H.
    d.SaSel[3]->setCurrentIndex(0x11);
    d.Save_Click();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(slurp(SettingsFileName), "old");
    // Going back also resets the choice, so it has to be made again below before the second save.
    EXPECT_EQ(d.SaSel[3]->currentIndex(), 0x20);

    answerReset = false;
    d.SaSel[3]->setCurrentIndex(0x11);
    d.Save_Click();
    EXPECT_EQ(warnings, 2);
    // The whole file must split into CR LF lines, so nothing of "old" may remain in it.
    EXPECT_EQ(crlfLines(slurp(SettingsFileName)).at(25), "SaSel(3)_=11");
}

// A save that cannot write says which file and why, and leaves the old file,
// the dialog and the user's values as they were, so that the user can mend
// the cause and save again, or close.
TEST_F(DefSetTest, FailedSaveTellsWhyAndKeepsTheDialog) {
    const std::string old = slurp(kShipped);
    std::ofstream(SettingsFileName, std::ios::binary) << old;
    // Read-only for everyone, which makes the save fail. The test needs a user bound by file
    // permissions; root could write all the same.
    fs::permissions(SettingsFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    QStringList messages;
    // Collects the text in place of a message on the screen. It refers to a local variable, so it
    // is taken out again below.
    SaveErrorTestHook = [&](const QString& text) { messages << text; };
    const DefSetBufT before = Sim().DefSetBuf;
    DefSet& d = openDialog();
    d.CableConect->setChecked(false);
    d.SaSel[4]->setCurrentIndex(0x3A);
    try {
        d.Save_Click();
    } catch (const FatalExit&) {
        ADD_FAILURE() << "the program ended";
    }
    SaveErrorTestHook = nullptr;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(SettingsFilePath()))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Permission denied")) << messages[0].toStdString();
    EXPECT_EQ(slurp(SettingsFileName), old);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.CableConect->isChecked());
    EXPECT_EQ(d.SaSel[4]->currentIndex(), 0x3A);
    EXPECT_EQ(Sim().DefSetBuf, before);
    EXPECT_EQ(frame->restarts, 0);

    // The cause mended, the same values save.
    fs::permissions(SettingsFileName, fs::perms::owner_read | fs::perms::owner_write);
    // No control was touched since the failure, so the values in the file can only be those the
    // dialog kept.
    d.Save_Click();
    const std::vector<std::string> lines = crlfLines(slurp(SettingsFileName));
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "CableConect=False");
    EXPECT_EQ(lines[26], "SaSel(4)_=3A");
}

// The maker button changes the record at once, not just the controls, but asks for no restart.
// Cancel then only hides the window, so the next opening gets the same dialog with the maker
// values in it.
TEST_F(DefSetTest, MakerButtonThenClose) {
    DefSetBufT& b = Sim().DefSetBuf;
    b.SaSel[1] = 0x07;
    b.CableConect = 0;
    b.IntStop[1] = -1;
    DefSet& d = openDialog();
    EXPECT_EQ(d.SaSel[1]->currentIndex(), 0x07);
    d.MakerDefolt_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(frame->restarts, 0);
    EXPECT_EQ(b.SaSel[1], 0x00);
    EXPECT_EQ(b.CableConect, -1);
    EXPECT_EQ(b.IntStop[1], 0);
    EXPECT_EQ(d.SaSel[1]->currentIndex(), 0x00);
    EXPECT_TRUE(d.CableConect->isChecked());

    d.Cancel_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(b.SaSel[1], 0x00);  // nothing is undone
    DefSet& again = openDialog();
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.SaSel[1]->currentIndex(), 0x00);
    EXPECT_EQ(frame->restarts, 0);
}

// A static call that needs no open dialog. Unlike the maker button it also restarts, and the copy
// from the restart shows that the defaults were in the record by then.
TEST_F(DefSetTest, ToMakerDefAppliesAndRestarts) {
    Sim().DefSetBuf.OwnSel[3] = 0x09;
    DefSet::DefSet_ToMakerDef();
    EXPECT_EQ(Sim().DefSetBuf.OwnSel[3], 0x04);
    ASSERT_EQ(frame->restarts, 1);
    EXPECT_EQ(frame->settingsAtRestart[0].OwnSel[3], 0x04);
}

TEST_F(DefSetTest, CloseBoxDiscardsTheWindow) {
    // Turns null when the dialog is deleted, so the test can ask about it without touching a dead
    // object.
    QPointer<DefSet> d = &openDialog();
    d->SaSel[1]->setCurrentIndex(0x09);  // not applied
    d->close();
    // Closing only marks the dialog for deletion; this carries it out. Cancel, by contrast, keeps
    // the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    DefSet& fresh = openDialog();
    EXPECT_EQ(fresh.SaSel[1]->currentIndex(), 0x00);
    EXPECT_EQ(frame->restarts, 0);
}

// Values that only a hand-edited file can give show as the values the
// system reset takes from them, and applying or saving writes those.
TEST_F(DefSetTest, ValuesOutsideTheListsShowAsTheyRun) {
    std::ofstream(SettingsFileName, std::ios::binary) << slurp(kShipped);
    DefSetBufT& b = Sim().DefSetBuf;
    b.SaSel[4] = 0x50;
    b.OwnSel[1] = 0xFF;
    b.DoSaSel = 0xFF;
    b.BpsSel = 0xFF;
    b.SaSel[2] = 0x40;
    DefSet& d = openDialog();
    EXPECT_EQ(d.SaSel[4]->currentIndex(), 0x10);
    EXPECT_EQ(d.OwnSel[1]->currentIndex(), 0x3F);
    EXPECT_EQ(d.DoSaSel->currentIndex(), 0x3F);
    EXPECT_EQ(d.SaSel[2]->currentIndex(), 0x00);
    EXPECT_EQ(d.BpsSel->currentText(), " 0H Ext-bps");

    // What the dialog shows is what the system reset sets.
    Sim().net.LSI_System_Reset();
    EXPECT_EQ(Sim().net.SaSwitch[4], d.SaSel[4]->currentIndex());
    EXPECT_EQ(Sim().net.OwnSwitch[1], d.OwnSel[1]->currentIndex());
    EXPECT_EQ(Sim().net.DoSaSwitch, d.DoSaSel->currentIndex());
    EXPECT_EQ(Sim().net.SaSwitch[2], d.SaSel[2]->currentIndex());
    // The switch counts the other way from the list, so position 3 must give 0.
    EXPECT_EQ(Sim().net.BpsSwitch[1], 3 - d.BpsSel->currentIndex());

    answerReset = false;  // SA 00H with OWN 3FH covers every other area
    d.Save_Click();
    const std::vector<std::string> lines = crlfLines(slurp(SettingsFileName));
    ASSERT_EQ(lines.size(), 101u);
    // The record still holds 40H here; the file gets what the control shows.
    EXPECT_EQ(lines[24], "SaSel(2)_=00");
    EXPECT_EQ(lines[26], "SaSel(4)_=10");
    EXPECT_EQ(lines[27], "OwnSel(1)=3F");
    EXPECT_EQ(lines[30], "DoSaSel__=3F");
    EXPECT_EQ(lines[31], "BpsSel___=03");

    d.NowGo_Click();
    ASSERT_EQ(frame->restarts, 1);
    EXPECT_EQ(frame->settingsAtRestart[0].SaSel[4], 0x10);
    EXPECT_EQ(frame->settingsAtRestart[0].OwnSel[1], 0x3F);
    EXPECT_EQ(frame->settingsAtRestart[0].BpsSel, 3);
}

// The title bar: no text, the icon and the close box, which discards the
// dialog; the warning's has its caption alone.
TEST_F(DefSetTest, TitleBars) {
    DefSet& d = openDialog();
    EXPECT_TRUE(d.caption().isEmpty());
    EXPECT_TRUE(d.hasTitleIcon());
    EXPECT_TRUE(d.hasCloseBox());
    EXPECT_FALSE(d.hasMinimiseButton());
    EXPECT_EQ(d.outerWidth(), 792);
    EXPECT_EQ(d.outerHeight(), 790);
    d.SaSel[2]->setCurrentIndex(0x00);
    // The overlap brings up the warning and the hook goes back to the settings, so the warning
    // exists and is hidden when its title bar is checked.
    d.NowGo_Click();
    AreaNgMsg& w = AreaNgMsgForm();
    EXPECT_FALSE(w.hasCloseBox());
    EXPECT_FALSE(w.hasMinimiseButton());
    EXPECT_EQ(w.outerHeight(), 161);
    // A close request does not end the warning.
    w.show();
    w.close();
    EXPECT_TRUE(w.isVisible());
    w.OKSW_Click();
}

TEST_F(DefSetTest, SystemEndHidesBoth) {
    DefSet& d = openDialog();
    d.SaSel[2]->setCurrentIndex(0x00);
    // With no answer from the hook, NowGo_Click returns while the warning is still up, the state
    // in which the program may be ended.
    AreaNgMsgTestHook = [](AreaNgMsg&) {};  // leave the warning open
    d.NowGo_Click();
    ASSERT_TRUE(AreaNgMsgForm().isVisible());
    AreaNgMsg_System_End();
    d.System_End();
    EXPECT_FALSE(AreaNgMsgForm().isVisible());
    EXPECT_FALSE(d.isVisible());
}

// Without the test hook the warning runs its own modal loop, which ends when
// one of its buttons hides it.
TEST_F(DefSetTest, ModalWarningReturnsWhenHidden) {
    AreaNgMsgTestHook = nullptr;
    DefSet& d = openDialog();
    d.SaSel[2]->setCurrentIndex(0x01);
    bool clicked = false;
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
        EXPECT_TRUE(AreaNgMsgForm().isVisible());
        clicked = true;
        AreaNgMsgForm().KyoukouGO->click();
    });
    // Started before the loop; with a delay of 0 it fires as soon as the loop handles events, when
    // the warning is already visible.
    act.start(0);
    // If the click fails to end the loop, this hides the warning after five seconds, so that the
    // test fails instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { AreaNgMsgForm().hide(); });
    safety.start(5000);
    d.NowGo_Click();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(frame->restarts, 1);
}

// The editor's write dialogs: the address label, the digits and the cursor
// chosen for each width and target, the width kept per dialog, the keys and
// the mouse in the edit box, the blink, Write / Cancel / Escape / Enter /
// close, the typed digits surviving a repaint, and System_End.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "EditorFixture.h"
#include "OvbWWinGM.h"
#include "OvbWWinReg16.h"
#include "OvbWWinReg64.h"

namespace ovb::test {
namespace {

// A window that opens a write dialog: its value x and the calls of its
// Color_set, with the dialog's width at each.
class FakeOpener : public QWidget, public OvbWWinOpener {
public:
    // Handed back by WWinPoint. It names the byte to edit: 0 to 15 within a row for the GM dialog,
    // 0 to 7 within a register for Reg64. For Reg16, -1 picks the low byte and 0 the high one.
    int x = 0;
    // One entry per Color_set call, holding the width the dialog had at that moment. The entry
    // thus shows whether WriteAcc was changed before or after the opener was told.
    std::vector<int> colorSets;
    // Set by open() and not owned. While it is null, Color_set records -1.
    OvbWWin* dialog = nullptr;
    int WWinPoint() const override { return x; }
    void Color_set() override { colorSets.push_back(dialog ? dialog->WriteAcc : -1); }
};

// The dialogs are shared by all tests while the opener belongs to one test, so whatever a test
// leaves in a dialog has to be undone in TearDown.
class WWinTest : public EditorTest {
protected:
    FakeOpener opener;

    void TearDown() override {
        // The dialogs live for the whole run; each test starts at 8 bit.
        for (OvbWWin* d : {static_cast<OvbWWin*>(&OvbWWinGMForm()), static_cast<OvbWWin*>(&OvbWWinReg16Form()),
                           static_cast<OvbWWin*>(&OvbWWinReg64Form())}) {
            d->hide();
            // The width is kept from one opening to the next, so without this the 32 bit chosen in
            // one test would be the start of another.
            d->WriteAcc = 0;
            // The opener dies with the fixture; a dialog that kept the pointer would call into a
            // dead object in the next test.
            d->Opener = nullptr;
        }
        EditorTest::TearDown();
    }

    // Opens dialog d for the opener's value x at width acc; body acts in the
    // user's place while it is shown.
    void open(OvbWWin& d, int x, int acc, const QString& wdata, int waddress,
              const std::function<void(OvbWWin&)>& body = {}) {
        opener.x = x;
        opener.dialog = &d;
        // Opener, width, digits and address must all be in place before showModal, which builds
        // the label and the edit box from them.
        d.Opener = &opener;
        d.WriteAcc = static_cast<Byte>(acc);
        d.Wdata = wdata;
        d.Waddress = static_cast<Integer>(waddress);
        // The hook runs body while the dialog is shown. Checks on the label, the box or the
        // visible state belong in body; checks on WriteGo and Wdata can follow open(), since both
        // outlast the showing.
        onModal = [&](QDialog&) {
            if (body) body(d);
        };
        d.showModal();
    }

    // Sends the press and the release straight to the widget, whether or not it has the focus.
    // sendEvent returns after the event is handled, so the result can be checked on the next line.
    static void key(QWidget* to, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
        QCoreApplication::sendEvent(to, &release);
    }
    // Takes the digits 0 to 9 and capital A to F only: 'B' becomes Qt::Key_A + 1, '7' becomes
    // Qt::Key_0 + 7. Each is sent without a modifier, and an empty string sends nothing.
    static void type(QWidget* to, const char* digits) {
        for (const char* c = digits; *c; ++c)
            key(to, *c >= 'A' ? Qt::Key_A + (*c - 'A') : Qt::Key_0 + (*c - '0'));
    }
};

// One opening of the GM dialog and what it must show. editStart counts from 1 and is the place in
// the eight digits of Wdata where editText begins.
struct LabelCase {
    int waddress, x, acc;
    const char* label;
    int editStart;
    const char* editText;  // of Wdata "44332211"
};

// Wdata holds the highest byte first, so byte n of the dword starts at digit 7 - 2n. Address 005H
// is byte 1: digit 5, "22". At 16 bit the byte number is first rounded down to even, so 007H gives
// byte 2, digit 3 - 2 * 1 = 1 and the label 0006H. At 32 bit it is digit 1. Labels have four
// digits below 200H and three from there on.
TEST_F(WWinTest, GmLabelAndDigitsPerWidthAndTarget) {
    const LabelCase cases[] = {
        // The dword at 004H is 44332211H; the byte 005H holds 22H.
        {0x005, 5, 0, "0005H", 5, "22"},
        {0x005, 5, 1, "0004H", 5, "2211"},
        {0x005, 5, 2, "0004H", 1, "44332211"},
        {0x007, 7, 0, "0007H", 1, "44"},
        {0x007, 7, 1, "0006H", 1, "4433"},
        {0x007, 7, 2, "0004H", 1, "44332211"},
        {0x004, 4, 0, "0004H", 7, "11"},
        {0x00F, 15, 2, "000CH", 1, "44332211"},
        {0x010, 0, 0, "0010H", 7, "11"},
        {0x0FF, 15, 0, "00FFH", 1, "44"},
        {0x100, 0, 0, "0100H", 7, "11"},
        {0x1FF, 15, 0, "01FFH", 1, "44"},
        {0x200, 0, 0, "200H", 7, "11"},
        {0x201, 1, 0, "201H", 5, "22"},
        {0x202, 2, 1, "202H", 1, "4433"},
        {0x3FF, 15, 1, "3FEH", 1, "4433"},
        {0x3FF, 15, 2, "3FCH", 1, "44332211"},
    };
    OvbWWinGM& d = OvbWWinGMForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " acc " + std::to_string(c.acc));
        // In every row x is the low four bits of the address, as 1FFH gives 15, so that the label
        // and the digits speak of the same byte.
        open(d, c.x, c.acc, QStringLiteral("44332211"), c.waddress, [&](OvbWWin& w) {
            EXPECT_EQ(w.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(w.EditStart(), c.editStart);
            EXPECT_EQ(w.edit().EditText, QString::fromLatin1(c.editText));
            EXPECT_EQ(w.edit().EditPos, 1);
            EXPECT_EQ(w.edit().EditLen, static_cast<int>(std::strlen(c.editText)));
            EXPECT_TRUE(w.option(c.acc)->isChecked());
            // The remainder picks the next width round the ring, so 32 bit is checked against 8
            // bit.
            EXPECT_FALSE(w.option((c.acc + 1) % 3)->isChecked());
        });
    }
}

// The 32-bit legend is wider than the room its place leaves in the GM
// dialog: it must end inside the client area, not be cut at its edge.
TEST_F(WWinTest, LegendStaysInsideTheClientArea) {
    for (OvbWWin* d : {static_cast<OvbWWin*>(&OvbWWinGMForm()), static_cast<OvbWWin*>(&OvbWWinReg64Form())})
        for (int acc : {0, 1, 2}) {
            SCOPED_TRACE(acc);
            open(*d, 0, acc, QStringLiteral("00000000"), 0x410, [&](OvbWWin& w) {
                const QImage img = w.client()->grab().toImage();
                int inked = 0;
                // Only the last pixel column is read. A legend that ran over the edge would leave
                // parts of its dark letters there; a grey value below 96 counts as ink.
                for (int y = 0; y < img.height(); ++y)
                    if (qGray(img.pixel(img.width() - 1, y)) < 96) ++inked;
                EXPECT_EQ(inked, 0);
            });
        }
}

// The box takes 120 twips a digit and 140 more: 2 digits give 380, 4 give 620, 8 give 1100. Its
// left edge moves so that its centre stays put, at 2150 twips in the GM dialog (1960 + 190, 1840 +
// 310, 1600 + 550) and at 2350 in the register dialog.
TEST_F(WWinTest, EditBoxAndLegendFollowTheWidth) {
    struct Case {
        int acc;
        const char* legend;
        int gmLeft, regLeft, width;  // twips
    } cases[] = {
        {0, "bit 7--0", 1960, 2160, 380},
        {1, "bit 15----0", 1840, 2040, 620},
        {2, "bit 31----15----0", 1600, 1800, 1100},
        {7, "bit 31----15----0", 1600, 1800, 1100},  // any other value is 32 bit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acc);
        open(OvbWWinGMForm(), 0, c.acc, QStringLiteral("00000000"), 0, [&](OvbWWin& w) {
            EXPECT_EQ(w.legendText(), QString::fromLatin1(c.legend));
            EXPECT_EQ(w.picture1()->geometry(), QRect(Px(c.gmLeft), Px(600), Px(c.width), Px(315)));
        });
        open(OvbWWinReg64Form(), 0, c.acc, QStringLiteral("00000000"), 0x410, [&](OvbWWin& w) {
            EXPECT_EQ(w.picture1()->geometry(), QRect(Px(c.regLeft), Px(600), Px(c.width), Px(315)));
        });
    }
}

// The register fills the low half of Wdata. In "0000ABCD" the low byte CD starts at digit 7 and
// the high byte AB at digit 5, with the address one higher. From 16 bit on the byte chosen makes
// no difference. At 32 bit all eight digits show, but the cursor starts on digit 5, the first one
// of the register itself.
TEST_F(WWinTest, Reg16LabelsDigitsAndCursor) {
    struct Case {
        bool low;
        int acc;
        const char* label;
        int editStart, editPos;
        const char* editText;  // of Wdata "0000ABCD"
    } cases[] = {
        {true, 0, "44CH SCR    7-0", 7, 1, "CD"},
        {false, 0, "44DH SCR   15-8", 5, 1, "AB"},
        {true, 1, "44CH SCR   15-0", 5, 1, "ABCD"},
        {false, 1, "44CH SCR   15-0", 5, 1, "ABCD"},
        {true, 2, "44CH SCR   31-0", 1, 5, "0000ABCD"},
        {false, 2, "44CH SCR   31-0", 1, 5, "0000ABCD"},
    };
    OvbWWinReg16& d = OvbWWinReg16Form();
    // The name goes into the label as it stands, spaces included, and so must be set before the
    // dialog opens. The upper bit number is padded to two places, which gives four spaces before
    // "7-0" and three before "15-8".
    d.CommentName = QStringLiteral(" SCR   ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        open(d, c.low ? -1 : 0, c.acc, QStringLiteral("0000ABCD"), 0x44C, [&](OvbWWin& w) {
            EXPECT_EQ(w.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(w.EditStart(), c.editStart);
            EXPECT_EQ(w.edit().EditPos, c.editPos);
            EXPECT_EQ(w.edit().EditText, QString::fromLatin1(c.editText));
            EXPECT_TRUE(w.frame1()->isVisible());
        });
    }
}

// Here Waddress is the register's first byte and x is added to it. Byte 5 of 410H is 415H with
// bits 47-40; at 16 bit it rounds down to 414H with bits 47-32, at 32 bit to 414H with bits 63-32.
// Wdata holds just the dword that byte lies in, so byte 5 is its byte 1 and starts at digit 7 - 2
// = 5.
TEST_F(WWinTest, Reg64LabelsAndDigitsPerByte) {
    struct Case {
        int base, x, acc;
        const char* name;
        const char* label;
        int editStart;
    } cases[] = {
        {0x410, 5, 0, " RFR   ", "415H RFR   47-40", 5},
        {0x410, 5, 1, " RFR   ", "414H RFR   47-32", 5},
        {0x410, 5, 2, " RFR   ", "414H RFR   63-32", 1},
        {0x410, 0, 0, " RFR   ", "410H RFR    7- 0", 7},
        {0x410, 3, 0, " RFR   ", "413H RFR   31-24", 1},
        {0x410, 3, 1, " RFR   ", "412H RFR   31-16", 1},
        {0x410, 7, 1, " RFR   ", "416H RFR   63-48", 1},
        {0x410, 3, 2, " RFR   ", "410H RFR   31- 0", 1},
        {0x440, 5, 0, " MGR   ", "445H MGR   47-40", 5},
        {0x440, 4, 1, " MGR   ", "444H MGR   47-32", 5},
        {0x440, 6, 2, " MGR   ", "444H MGR   63-32", 1},
        {0x420, 2, 0, " DRFR  ", "422H DRFR  23-16", 3},
    };
    OvbWWinReg64& d = OvbWWinReg64Form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each name is padded to seven characters, so RFR and DRFR leave the bit numbers in the
        // same column. Both bit numbers take two places here, as in "7- 0".
        d.CommentName = QString::fromLatin1(c.name);
        open(d, c.x, c.acc, QStringLiteral("76543210"), c.base, [&](OvbWWin& w) {
            EXPECT_EQ(w.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(w.EditStart(), c.editStart);
            // EditStart counts from 1 and mid() from 0. For start 5 and length 2 this takes "32"
            // out of "76543210".
            EXPECT_EQ(w.edit().EditText, QStringLiteral("76543210").mid(c.editStart - 1, w.edit().EditLen));
        });
    }
}

TEST_F(WWinTest, WidthStartsAtEightBitAndIsKeptPerDialog) {
    OvbWWinGM& gm = OvbWWinGMForm();
    OvbWWinReg16& r16 = OvbWWinReg16Form();
    // Read before anything is opened: 8 bit must be the width the dialogs bring along, not one
    // that open() has set.
    EXPECT_EQ(gm.WriteAcc, 0);
    EXPECT_EQ(r16.WriteAcc, 0);
    EXPECT_EQ(OvbWWinReg64Form().WriteAcc, 0);

    open(gm, 5, 0, QStringLiteral("44332211"), 5, [&](OvbWWin& w) {
        EXPECT_TRUE(w.option(0)->isChecked());
        w.option(1)->click();
        // The opener marks the target of the new width, then the box is
        // rebuilt for it.
        EXPECT_EQ(opener.colorSets, std::vector<int>{1});
        EXPECT_EQ(w.WriteAcc, 1);
        EXPECT_EQ(w.edit().EditText, QStringLiteral("2211"));
        EXPECT_EQ(w.addressText(), QStringLiteral("0004H"));
        w.option(2)->click();
        EXPECT_EQ(opener.colorSets, (std::vector<int>{1, 2}));
        EXPECT_EQ(w.edit().EditText, QStringLiteral("44332211"));
        w.CancelSw_Click();
    });
    // The next opening of the same dialog keeps 32 bit; the others keep theirs.
    opener.colorSets.clear();
    gm.Opener = &opener;
    gm.Wdata = QStringLiteral("44332211");
    // The dialog is opened by hand here, because open() would set WriteAcc and hide whether the
    // dialog had kept it.
    onModal = [&](QDialog&) {
        EXPECT_TRUE(gm.option(2)->isChecked());
        EXPECT_EQ(gm.edit().EditLen, 8);
        gm.CancelSw_Click();
    };
    gm.showModal();
    EXPECT_EQ(gm.WriteAcc, 2);
    EXPECT_EQ(r16.WriteAcc, 0);
    EXPECT_TRUE(opener.colorSets.empty());
}

// Each digit overwrites the one under the cursor and moves on by one, except on the last place.
// There the ninth key of "123456789" replaces the 8 and the cursor stays on 8, giving "12345679"
// with no beep. Only an arrow that cannot move beeps: of eight rights, seven go from 1 to 8 and
// the eighth beeps once.
TEST_F(WWinTest, KeysEditTheDigits) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        const char* text;  // from "00000000" at 32 bit
        int pos;
        int beeps;
    } cases[] = {
        {"main row digits", {{Qt::Key_1, {}}, {Qt::Key_9, {}}}, "19000000", 3, 0},
        {"keypad digits", {{Qt::Key_7, Qt::KeypadModifier}, {Qt::Key_0, Qt::KeypadModifier}}, "70000000", 3, 0},
        {"A to F, with or without Shift", {{Qt::Key_A, {}}, {Qt::Key_F, Qt::ShiftModifier}}, "AF000000", 3, 0},
        {"G and other letters do nothing", {{Qt::Key_G, {}}, {Qt::Key_Z, {}}}, "00000000", 1, 0},
        {"left on the first digit beeps", {{Qt::Key_Left, {}}}, "00000000", 1, 1},
        {"down is left", {{Qt::Key_Right, {}}, {Qt::Key_Down, {}}}, "00000000", 1, 0},
        {"up is right", {{Qt::Key_Up, {}}, {Qt::Key_Up, {}}}, "00000000", 3, 0},
        {"Backspace and Delete do nothing", {{Qt::Key_3, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}},
         "30000000", 2, 0},
        {"the last digit stays silently",
         {{Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_3, {}}, {Qt::Key_4, {}}, {Qt::Key_5, {}}, {Qt::Key_6, {}},
          {Qt::Key_7, {}}, {Qt::Key_8, {}}, {Qt::Key_9, {}}},
         "12345679", 8, 0},
        {"right on the last digit beeps",
         {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}},
          {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}},
         "00000000", 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The beep count is shared by the whole program and would otherwise carry over from the
        // case before.
        ovr::ResetBeepCount();
        open(OvbWWinGMForm(), 0, 2, QStringLiteral("00000000"), 0, [&](OvbWWin& w) {
            for (const auto& [k, mods] : c.keys) key(w.picture1(), k, mods);
            EXPECT_EQ(w.edit().EditText, QString::fromLatin1(c.text));
            EXPECT_EQ(w.edit().EditPos, c.pos);
            EXPECT_EQ(ovr::BeepCount(), c.beeps);
            // None of these keys may end the dialog, not even those it ignores.
            EXPECT_TRUE(w.isVisible());
        });
    }
}

TEST_F(WWinTest, KeysReachTheDialogWhereverTheFocusIs) {
    // A key on a focused button types, it does not click the button.
    open(OvbWWinGMForm(), 0, 1, QStringLiteral("00000000"), 0, [&](OvbWWin& w) {
        // Space would normally press a focused button. The dialog has to take it first, or this
        // would cancel.
        key(w.cancelButton(), Qt::Key_Space);
        key(w.cancelButton(), Qt::Key_5);
        key(w.option(0), Qt::Key_6);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.edit().EditText, QStringLiteral("5600"));
        // The 6 sent to the 8 bit button was typed as the second digit and left the width at 16
        // bit.
        EXPECT_EQ(w.WriteAcc, 1);
        w.CancelSw_Click();
    });
}

// From 170 twips on, each digit is 120 wide: 290 starts digit 3, 410 digit 4, and 900 falls in
// digit 8. A click beyond the digits goes to the last one of the current width, so 530, which is
// digit 5 at 32 bit, gives 4 at 16 bit.
TEST_F(WWinTest, ClicksInTheEditBoxPlaceTheCursor) {
    struct Case {
        int acc;
        float x;  // twips inside the box
        int pos;
    } cases[] = {
        {2, 0, 1}, {2, 155, 1}, {2, 156, 1}, {2, 170, 2}, {2, 289, 2}, {2, 290, 3}, {2, 900, 8}, {2, 5000, 8},
        {0, 170, 2}, {0, 2000, 2}, {1, 410, 4}, {1, 530, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.acc) + " at " + std::to_string(c.x));
        open(OvbWWinReg64Form(), 0, c.acc, QStringLiteral("00000000"), 0x410, [&](OvbWWin& w) {
            // Called directly with twips, so these cases test the choice of the digit apart from
            // the change from pixels.
            w.Picture1_MouseDown(1, 0, c.x, 0);
            EXPECT_EQ(w.edit().EditPos, c.pos);
        });
    }
    // A real press in pixels: the box's border comes off first; 12 px is 180 twips.
    open(OvbWWinReg64Form(), 0, 2, QStringLiteral("00000000"), 0x410, [&](OvbWWin& w) {
        const QPointF at(ovr::WriteEditBox::Border + 12, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w.picture1()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.picture1(), &press);
        // 180 twips lie between 170 and 289, the range of the second digit.
        EXPECT_EQ(w.edit().EditPos, 2);
    });
}

// The typed 99 lives in the edit box until Write or Enter puts it into Wdata. Every other way out
// must leave both Wdata and WriteGo as they were on opening, since the opener can tell a write
// from a cancel by WriteGo.
TEST_F(WWinTest, WriteCancelEscapeEnterAndClose) {
    struct Case {
        const char* name;
        std::function<void(OvbWWin&)> act;
        bool writeGo;
        const char* wdata;
    } cases[] = {
        {"Write", [](OvbWWin& w) { w.writeButton()->click(); }, true, "44339911"},
        {"Enter", [](OvbWWin& w) { key(w.picture1(), Qt::Key_Return); }, true, "44339911"},
        {"keypad Enter", [](OvbWWin& w) { key(w.picture1(), Qt::Key_Enter, Qt::KeypadModifier); }, true,
         "44339911"},
        {"Cancel", [](OvbWWin& w) { w.cancelButton()->click(); }, false, "44332211"},
        {"Escape", [](OvbWWin& w) { key(w.picture1(), Qt::Key_Escape); }, false, "44332211"},
        {"Enter on Cancel",
         [](OvbWWin& w) {
             w.cancelButton()->setFocus();
             // Enter is the exception to keys being typed wherever the focus is: on the Cancel
             // button it cancels, while from the edit box it writes.
             key(w.cancelButton(), Qt::Key_Return);
         },
         false, "44332211"},
        {"the desktop's close",
         [](OvbWWin& w) {
             QCloseEvent e;
             // The close event is sent to the dialog itself, as the window system would deliver
             // it, rather than through one of its own buttons.
             QCoreApplication::sendEvent(&w, &e);
         },
         false, "44332211"},
        {"left open", [](OvbWWin&) {}, false, "44332211"},
    };
    OvbWWinGM& d = OvbWWinGMForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A Write just before: WriteGo starts false at every opening.
        d.WriteGo = true;
        open(d, 5, 0, QStringLiteral("44332211"), 5, [&](OvbWWin& w) {
            EXPECT_FALSE(w.WriteGo);
            type(w.picture1(), "99");
            c.act(w);
        });
        // This holds for "left open" too: once showModal has returned, the dialog is hidden even
        // if nobody ended it.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.WriteGo, c.writeGo);
        // 8 bit: only the two digits of the byte change.
        EXPECT_EQ(d.Wdata, QString::fromLatin1(c.wdata));
    }
}

// The typed digits land where the cursor starts: digit 1 for GM byte 6 at 16 bit, digit 5 for
// Reg16 at 32 bit. A single E changes one digit and keeps its neighbour, so AB becomes EB.
TEST_F(WWinTest, TypedDigitsSurviveRepaintsAndAreWritten) {
    struct Case {
        OvbWWin* dialog;
        int x, acc;
        const char* wdata;
        const char* typed;
        const char* written;
    } cases[] = {
        {&OvbWWinGMForm(), 6, 1, "44332211", "AB", "AB332211"},
        {&OvbWWinReg16Form(), -1, 2, "0000ABCD", "12", "000012CD"},
        {&OvbWWinReg16Form(), 0, 0, "0000ABCD", "E", "0000EBCD"},
        {&OvbWWinReg64Form(), 5, 0, "76543210", "F0", "7654F010"},
    };
    OvbWWinReg16Form().CommentName = QStringLiteral(" SCR   ");
    OvbWWinReg64Form().CommentName = QStringLiteral(" RFR   ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The same address serves every case, as only the digits are checked. They follow x, not
        // Waddress: the GM case edits bytes 6 and 7, although 44CH alone would point at byte 0 of
        // a dword.
        open(*c.dialog, c.x, c.acc, QString::fromLatin1(c.wdata), 0x44C, [&](OvbWWin& w) {
            const int rebuilt = w.rebuildCount();
            for (const char* p = c.typed; *p; ++p) {
                // One character at a time, so that the repaints below come between two digits of
                // the same entry.
                type(w.picture1(), std::string(1, *p).c_str());
                // The desktop repaints the dialog after every key.
                w.repaint();
                w.picture1()->repaint();
                QCoreApplication::processEvents();
            }
            // A rebuild takes the digits from Wdata, which does not hold the typed ones yet.
            // Neither typing nor painting may cause one.
            EXPECT_EQ(w.rebuildCount(), rebuilt);
            w.WriteSW_Click();
        });
        EXPECT_TRUE(c.dialog->WriteGo);
        EXPECT_EQ(c.dialog->Wdata, QString::fromLatin1(c.written));
    }
}

// Ticks and focus changes are called by hand, so the test does not wait for the real timer. Phase
// 0 is a box with all its digits shown; the ticks switch between phases 1 and 2, with BlinkOn true
// in phase 1 and false in phase 2.
TEST_F(WWinTest, BlinkRunsWhileTheEditBoxHasTheFocus) {
    OvbWWinGM& d = OvbWWinGMForm();
    open(d, 0, 1, QStringLiteral("00000000"), 0, [&](OvbWWin& w) {
        w.Picture1_GotFocus();
        EXPECT_TRUE(w.edit().Timer1.isActive());
        // In milliseconds.
        EXPECT_EQ(w.edit().Timer1.interval(), 200);
        const bool before = w.BlinkOn();
        w.Timer1_Timer();
        EXPECT_EQ(w.BlinkOn(), !before);
        w.Timer1_Timer();
        EXPECT_EQ(w.BlinkOn(), before);
        EXPECT_EQ(w.blinkPhase(), before ? 1 : 2);
        // Losing the focus stops the blink and shows the digit again.
        w.Picture1_LostFocus();
        EXPECT_FALSE(w.edit().Timer1.isActive());
        EXPECT_EQ(w.blinkPhase(), 0);
        // Typing redraws the box with every digit.
        w.Picture1_GotFocus();
        w.Timer1_Timer();
        type(w.picture1(), "1");
        EXPECT_EQ(w.blinkPhase(), 0);
        w.Timer1_Timer();
    });
    // The blink phase is kept across openings; a hidden dialog does not blink.
    const bool kept = d.BlinkOn();
    EXPECT_FALSE(d.edit().Timer1.isActive());
    open(d, 0, 1, QStringLiteral("00000000"), 0, [&](OvbWWin& w) { EXPECT_EQ(w.BlinkOn(), kept); });
}

// The two dialogs end differently. Reg16 only hides itself, while GM hides and then ends the
// program, which reaches the test as a ProgramEnded exception with a single 0 recorded in ended.
TEST_F(WWinTest, SystemEnd) {
    OvbWWinReg16& r16 = OvbWWinReg16Form();
    r16.show();
    r16.System_End();
    EXPECT_FALSE(r16.isVisible());
    EXPECT_TRUE(ended.empty());

    OvbWWinGM& gm = OvbWWinGMForm();
    gm.show();
    EXPECT_THROW(gm.System_End(), ProgramEnded);
    // The dialog must be gone although System_End never returned, so it has to hide before it ends
    // the program.
    EXPECT_FALSE(gm.isVisible());
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(WWinTest, TheClientAreaHoldsEveryControl) {
    for (OvbWWin* d : {static_cast<OvbWWin*>(&OvbWWinGMForm()), static_cast<OvbWWin*>(&OvbWWinReg16Form()),
                       static_cast<OvbWWin*>(&OvbWWinReg64Form())}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        // Every width is tried because the edit box changes its place and size with it; the widest
        // one comes closest to the edges.
        for (int acc = 0; acc < 3; ++acc) {
            open(*d, 0, acc, QStringLiteral("00000000"), 0x410, [&](OvbWWin& w) {
                for (QWidget* c : {static_cast<QWidget*>(w.label1()), static_cast<QWidget*>(w.adrComment()),
                                   w.frame1(), static_cast<QWidget*>(w.picture1()),
                                   static_cast<QWidget*>(w.writeButton()), static_cast<QWidget*>(w.cancelButton())})
                    EXPECT_TRUE(w.client()->rect().contains(c->geometry())) << c->metaObject()->className();
            });
        }
        const QSize clientSize(Px(d->dialogLayout().clientWidth), Px(d->dialogLayout().clientHeight));
        EXPECT_EQ(d->client()->size(), clientSize);
        // A fixed single border and a title bar with the caption alone,
        // whatever the window manager: the dialog draws its own, so its
        // outer height is known before it is first shown.
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        // The border counts twice, above and below, and the title bar once. The client area
        // therefore starts one border in from the left, and one border and the title bar down from
        // the top.
        const int frameY = ovr::FixedFrameDialog::TitleHeight + 2 * ovr::FixedFrameDialog::Border;
        EXPECT_EQ(d->outerHeightTwips(), (clientSize.height() + frameY) * TwipsPerPx);
        EXPECT_EQ(d->client()->geometry().topLeft(),
                  QPoint(ovr::FixedFrameDialog::Border, ovr::FixedFrameDialog::Border + ovr::FixedFrameDialog::TitleHeight));
    }
}

}  // namespace
}  // namespace ovb::test

// The write dialogs: labels, edited digits and widths per target, the keys,
// the edit box's cursor and blink, Write / Cancel and every other close, and
// the program end.
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "GmWin_ORG.h"
#include "regwin_fixture.h"

namespace ovr::test {
namespace {

class WWinTest : public RegWinTest {
protected:
    GmWin_ORG* gm = nullptr;

    void TearDown() override {
        delete gm;
        RegWinTest::TearDown();
    }

    // Opens the GM dialog as the GM window does for GM byte gmpa of window ps.
    void openGm(int gmpa, int ps, bool bigEndian, int width, const std::function<void(WWinGM&)>& body) {
        if (!gm) {
            gm = new GmWin_ORG;
            gm->setTag(QStringLiteral("1") + QString::number(ps));
        }
        Sim().GmWin[1][ps] = gm;
        gm->GMPA = static_cast<Integer>(gmpa);
        Sim().net.CpuBigEndian[1] = vbFlag(bigEndian);
        Sim().net.AccessWidth[1] = static_cast<Byte>(width);
        WWinGM& d = WWinGMForm();
        d.Wdata = QStringLiteral("76543210");
        d.Waddress = static_cast<Integer>(ps * 512 + (bigEndian ? gmpa ^ 3 : gmpa));
        d.PSsel = static_cast<Integer>(ps);
        d.MyIc = 1;
        d.ShowHook = [&d, &body] { body(d); };
        d.showModal();
    }

    // Opens the 16-bit register dialog on register reg, byte x.
    void openReg16(int reg, int x, bool bigEndian, int width, const std::function<void(WWinReg16&)>& body) {
        Reg16_ORG* w = Sim().Reg16Win[1] ? Sim().Reg16Win[1].data() : RegWinTest::openReg16(1);
        w->RegSelY = static_cast<Integer>(reg);
        w->RegSelX = static_cast<Integer>(x);
        Sim().net.CpuBigEndian[1] = vbFlag(bigEndian);
        Sim().net.AccessWidth[1] = static_cast<Byte>(width);
        WWinReg16& d = WWinReg16Form();
        d.Wdata = QStringLiteral("0000ABCD");
        d.CommentName = QString::fromLatin1(Reg16_ORG::RegNames[reg]);
        d.MyIc = 1;
        d.ShowHook = [&d, &body] { body(d); };
        d.showModal();
    }

    void openReg64(int row, int x, bool bigEndian, int width, const std::function<void(WWinReg64&)>& body) {
        Reg64_ORG* w = Sim().Reg64Win[1] ? Sim().Reg64Win[1].data() : RegWinTest::openReg64(1);
        w->RegSelY = static_cast<Integer>(row);
        w->RegSelX = static_cast<Integer>(x);
        Sim().net.CpuBigEndian[1] = vbFlag(bigEndian);
        Sim().net.AccessWidth[1] = static_cast<Byte>(width);
        WWinReg64& d = WWinReg64Form();
        d.Wdata = QStringLiteral("76543210");
        d.CommentName = QString::fromLatin1(Reg64_ORG::RegNames[row]);
        d.MyIc = 1;
        d.ShowHook = [&d, &body] { body(d); };
        d.showModal();
    }
};

struct GmCase {
    int gmpa, ps;
    bool be;
    int width;
    const char* label;
    int editStart;
    const char* editText;   // of Wdata "76543210"
};

TEST_F(WWinTest, GmLabelAndDigitsFollowTargetWidthAndByteOrder) {
    const GmCase cases[] = {
        {5, 0, false, 0, "005H", 5, "32"},
        {5, 0, false, 1, "004H", 5, "3210"},
        {5, 0, false, 3, "004H", 1, "76543210"},
        {5, 0, false, 2, "004H", 1, "76543210"},
        {0, 1, false, 0, "200H", 7, "10"},
        {6, 0, false, 1, "006H", 1, "7654"},
        {0, 0, true, 0, "003H", 7, "10"},
        {0, 0, true, 1, "002H", 5, "3210"},
        {3, 0, true, 0, "000H", 1, "76"},
        {0x1FF, 0, false, 0, "1FFH", 1, "76"},
        {0x1FE, 1, false, 1, "3FEH", 1, "7654"},
        {15, 0, false, 0, "00FH", 1, "76"},
        {16, 0, false, 0, "010H", 7, "10"},
    };
    for (const GmCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "GMPA " << c.gmpa << " ps " << c.ps << " be " << c.be
                                        << " width " << c.width);
        openGm(c.gmpa, c.ps, c.be, c.width, [&](WWinGM& d) {
            EXPECT_EQ(d.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(d.EditStart(), c.editStart);
            EXPECT_EQ(d.edit().EditText, QString::fromLatin1(c.editText));
            EXPECT_EQ(d.edit().EditPos, 1);
            d.CancelSw_Click();
        });
    }
}

struct RegCase {
    int reg, x;
    bool be;
    int width;
    const char* label;
    int editStart, editPos;
    const char* legend;
};

TEST_F(WWinTest, Reg16LabelLaneAndDigits) {
    const RegCase cases[] = {
        {0, 0, false, 0, "44CHSCR    7-0", 7, 1, "bit 7--0"},
        {0, 1, false, 0, "44DHSCR   15-8", 5, 1, "bit 7--0"},
        {0, 1, false, 1, "44CHSCR   15-0", 5, 1, "bit 15----0"},
        {0, 0, false, 2, "44CHSCR   31-0", 1, 5, "bit 31----15----0"},
        {0, 1, false, 3, "44CHSCR   31-0", 1, 5, "bit 31----15----0"},
        {24, 0, false, 0, "478HCCTR   7-0", 7, 1, "bit 7--0"},
        // Big-endian host: the byte's host address has its two low bits inverted.
        {0, 0, true, 0, "44FHSCR    7-0", 7, 1, "bit 7--0"},
        {0, 1, true, 1, "44EHSCR   15-0", 5, 1, "bit 15----0"},
    };
    for (const RegCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "reg " << c.reg << " x " << c.x << " width " << c.width);
        openReg16(c.reg, c.x, c.be, c.width, [&](WWinReg16& d) {
            EXPECT_EQ(d.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(d.EditStart(), c.editStart);
            EXPECT_EQ(d.edit().EditPos, c.editPos);
            EXPECT_EQ(d.edit().EditText, QStringLiteral("0000ABCD").mid(c.editStart - 1, d.edit().EditLen));
            EXPECT_EQ(d.legendText(), QString::fromLatin1(c.legend));
            d.CancelSw_Click();
        });
    }
}

TEST_F(WWinTest, Reg64LabelLaneAndDigits) {
    const RegCase cases[] = {
        {2, 5, false, 0, "43DH LGR   47-40", 5, 1, "bit 7--0"},
        {2, 5, false, 1, "43CH LGR   47-32", 5, 1, "bit 15----0"},
        {2, 5, false, 2, "43CH LGR   63-32", 1, 1, "bit 31----15----0"},
        {0, 0, false, 0, "410H RFR    7- 0", 7, 1, "bit 7--0"},
        {2, 6, false, 1, "43EH LGR   63-48", 1, 1, "bit 15----0"},
        {2, 2, false, 1, "43AH LGR   31-16", 1, 1, "bit 15----0"},
        {2, 1, false, 1, "438H LGR   15- 0", 5, 1, "bit 15----0"},
        {6, 7, false, 0, "437H DRCR  63-56", 1, 1, "bit 7--0"},
        {4, 0, true, 0, "443H MGR    7- 0", 7, 1, "bit 7--0"},
    };
    for (const RegCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.reg << " x " << c.x << " width " << c.width);
        openReg64(c.reg, c.x, c.be, c.width, [&](WWinReg64& d) {
            EXPECT_EQ(d.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(d.EditStart(), c.editStart);
            EXPECT_EQ(d.edit().EditPos, c.editPos);
            EXPECT_EQ(d.legendText(), QString::fromLatin1(c.legend));
            d.CancelSw_Click();
        });
    }
}

TEST_F(WWinTest, WidthOptionsFollowTheHostBus) {
    struct {
        int bus;
        bool e8, e16, e32;
    } const cases[] = {{0, true, false, false}, {1, true, true, false}, {2, true, true, true}, {3, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bus);
        Sim().net.CpuBusWidth[1] = static_cast<Byte>(c.bus);
        openReg16(4, 0, false, 0, [&](WWinReg16& d) {
            EXPECT_EQ(d.option(0)->isEnabled(), c.e8);
            EXPECT_EQ(d.option(1)->isEnabled(), c.e16);
            EXPECT_EQ(d.option(2)->isEnabled(), c.e32);
            EXPECT_TRUE(d.option(0)->isChecked());
            d.CancelSw_Click();
        });
    }
}

TEST_F(WWinTest, KeysTypeOverwriteAndMoveTheCursor) {
    openGm(4, 0, false, 3, [&](WWinGM& d) {   // 8 digits, cursor on 1
        type(d, "A1");
        EXPECT_EQ(d.edit().EditText, QStringLiteral("A1543210"));
        EXPECT_EQ(d.edit().EditPos, 3);
        // Keypad digits, letters with Shift, Backspace / Delete / Down / Left back.
        key(d.picture1(), Qt::Key_7, Qt::KeypadModifier);
        key(d.picture1(), Qt::Key_F, Qt::ShiftModifier);
        EXPECT_EQ(d.edit().EditText, QStringLiteral("A17F3210"));
        for (int k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Down, Qt::Key_Left}) key(d.picture1(), k);
        EXPECT_EQ(d.edit().EditPos, 1);
        EXPECT_EQ(BeepCount(), 0);
        key(d.picture1(), Qt::Key_Left);   // first digit: beep
        EXPECT_EQ(BeepCount(), 1);
        // Keys outside the table do nothing; G is no digit.
        key(d.picture1(), Qt::Key_G);
        key(d.picture1(), Qt::Key_Space);
        EXPECT_EQ(d.edit().EditText, QStringLiteral("A17F3210"));
        EXPECT_EQ(d.edit().EditPos, 1);
        for (int i = 0; i < 7; ++i) key(d.picture1(), i % 2 ? Qt::Key_Up : Qt::Key_Right);
        EXPECT_EQ(d.edit().EditPos, 8);
        EXPECT_EQ(BeepCount(), 1);
        // The last digit: typing overwrites it and stays silently; Right beeps.
        type(d, "9C");
        EXPECT_EQ(d.edit().EditText, QStringLiteral("A17F321C"));
        EXPECT_EQ(d.edit().EditPos, 8);
        EXPECT_EQ(BeepCount(), 1);
        key(d.picture1(), Qt::Key_Right);
        EXPECT_EQ(BeepCount(), 2);
        // Every digit typed is already in Wdata.
        EXPECT_EQ(d.Wdata, QStringLiteral("A17F321C"));
        d.WriteSW_Click();
    });
    EXPECT_TRUE(WWinGMForm().WriteGo);
    EXPECT_EQ(WWinGMForm().Wdata, QStringLiteral("A17F321C"));
}

TEST_F(WWinTest, EightBitEditTouchesOnlyItsTwoDigits) {
    openGm(1, 0, false, 0, [&](WWinGM& d) {   // byte +1: digits 5-6
        type(d, "EE");
        d.WriteSW_Click();
    });
    EXPECT_EQ(WWinGMForm().Wdata, QStringLiteral("7654EE10"));
}

TEST_F(WWinTest, CancelKeepsTypedDigitsAndWriteGoFalse) {
    openGm(0, 0, false, 0, [&](WWinGM& d) {
        type(d, "AB");
        d.CancelSw_Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(WWinGMForm().WriteGo);
    EXPECT_EQ(WWinGMForm().Wdata, QStringLiteral("765432AB"));
}

TEST_F(WWinTest, WidthChangeKeepsDigitsRestartsCursorAndMarksTheOpener) {
    Sim().net.CpuBusWidth[1] = 3;
    openReg16(11, 0, false, 0, [&](WWinReg16& d) {   // IT0CR low byte
        Reg16_ORG* w = Sim().Reg16Win[1];
        type(d, "12");
        EXPECT_EQ(d.Wdata, QStringLiteral("0000AB12"));
        d.option(1)->click();   // the user's click on "16 bit"
        EXPECT_EQ(Sim().net.AccessWidth[1], 1);
        EXPECT_EQ(d.edit().EditText, QStringLiteral("AB12"));
        EXPECT_EQ(d.edit().EditPos, 1);
        EXPECT_EQ(d.addressText(), QStringLiteral("468HIT0CR 15-0"));
        // The opener marked the whole register for the new width.
        EXPECT_EQ(w->labelColor(Reg16Label::RName, 11), VbRed);
        EXPECT_EQ(w->labelColor(Reg16Label::DataHexh, 11), VbRed);
        EXPECT_EQ(w->labelColor(Reg16Label::DataBitl, 11), VbRed);
        d.option(2)->click();
        EXPECT_EQ(d.edit().EditText, QStringLiteral("0000AB12"));
        EXPECT_EQ(d.edit().EditPos, 5);
        d.CancelSw_Click();
    });
    // The chosen width stays for the station after a Cancel.
    EXPECT_EQ(Sim().net.AccessWidth[1], 2);
}

// Selecting the width's option from code runs no option handler: no width
// change, no opener marking.
TEST_F(WWinTest, OptionSetByCodeRunsNoHandler) {
    Sim().net.CpuBusWidth[1] = 3;
    openReg16(11, 0, false, 1, [&](WWinReg16& d) {
        Reg16_ORG* w = Sim().Reg16Win[1];
        EXPECT_TRUE(d.option(1)->isChecked());
        EXPECT_NE(w->labelColor(Reg16Label::RName, 11), VbRed);
        d.option(2)->setChecked(true);
        d.Form_Rebuild();
        EXPECT_EQ(Sim().net.AccessWidth[1], 1);
        EXPECT_TRUE(d.option(1)->isChecked());
        EXPECT_NE(w->labelColor(Reg16Label::RName, 11), VbRed);
        d.CancelSw_Click();
    });
}

// A repaint of the dialog (uncovered, moved) leaves the edit state alone.
TEST_F(WWinTest, PaintingChangesNoState) {
    openGm(0, 0, false, 3, [&](WWinGM& d) {
        type(d, "12");
        d.picture1()->grab();
        d.grab();
        d.repaint();
        EXPECT_EQ(d.edit().EditPos, 3);
        EXPECT_EQ(d.edit().EditText, QStringLiteral("12543210"));
        d.CancelSw_Click();
    });
}

TEST_F(WWinTest, ClickInTheEditBoxPlacesTheCursor) {
    struct {
        int width;   // 8 digits unless said
        float x;
        int gmPos, reg64Pos;
    } const cases[] = {
        {3, 0.0f, 1, 1},  {3, 11.0f, 1, 1}, {3, 12.0f, 1, 2}, {3, 12.4f, 1, 2}, {3, 13.0f, 2, 2},
        {3, 20.0f, 3, 3}, {3, 35.9f, 5, 5}, {3, 200.0f, 8, 8}, {0, 30.0f, 2, 2}, {1, 60.0f, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " width " << c.width);
        openGm(0, 0, false, c.width, [&](WWinGM& d) {
            d.Picture1_MouseDown(1, 0, c.x, 5);
            EXPECT_EQ(d.edit().EditPos, c.gmPos);
            d.CancelSw_Click();
        });
        openReg16(0, 0, false, c.width, [&](WWinReg16& d) {
            d.Picture1_MouseDown(1, 0, c.x, 5);
            EXPECT_EQ(d.edit().EditPos, c.gmPos);
            d.CancelSw_Click();
        });
        openReg64(2, 0, false, c.width, [&](WWinReg64& d) {
            d.Picture1_MouseDown(1, 0, c.x, 5);
            EXPECT_EQ(d.edit().EditPos, c.reg64Pos);
            d.CancelSw_Click();
        });
    }
}

TEST_F(WWinTest, BlinkAlternatesAndStopsWhenTheBoxLosesFocus) {
    openGm(0, 0, false, 3, [&](WWinGM& d) {
        d.Picture1_GotFocus();
        EXPECT_TRUE(d.edit().Timer1.isActive());
        EXPECT_EQ(d.edit().Timer1.interval(), 200);
        const bool phase = d.BlinkOn();
        d.Timer1_Timer();
        EXPECT_EQ(d.BlinkOn(), !phase);
        EXPECT_EQ(d.cursorHidden(), phase);
        d.Timer1_Timer();
        EXPECT_EQ(d.cursorHidden(), !phase);
        if (!d.cursorHidden()) d.Timer1_Timer();
        ASSERT_TRUE(d.cursorHidden());
        d.Picture1_LostFocus();
        EXPECT_FALSE(d.edit().Timer1.isActive());
        EXPECT_FALSE(d.cursorHidden());
        d.CancelSw_Click();
    });
}

// Only Write sets WriteGo: a dialog shown after a Write and closed in any
// other way reports false.
TEST_F(WWinTest, EveryCloseButWriteCountsAsCancel) {
    const std::function<void(WWinGM&)> closes[] = {
        [](WWinGM& d) { d.CancelSw_Click(); },
        [](WWinGM& d) { key(d.picture1(), Qt::Key_Escape); },
        [](WWinGM& d) { d.close(); },
        [](WWinGM& d) {
            QCloseEvent e;
            QCoreApplication::sendEvent(&d, &e);
        },
        [](WWinGM& d) { d.reject(); },
        [](WWinGM&) {},   // the hook leaves it open: closed as Cancel
    };
    for (const auto& close : closes) {
        openGm(0, 0, false, 0, [](WWinGM& d) { d.WriteSW_Click(); });
        ASSERT_TRUE(WWinGMForm().WriteGo);
        openGm(0, 0, false, 0, [&](WWinGM& d) {
            EXPECT_FALSE(d.WriteGo);
            close(d);
        });
        EXPECT_FALSE(WWinGMForm().WriteGo);
        EXPECT_FALSE(WWinGMForm().isVisible());
    }
}

TEST_F(WWinTest, EnterIsWriteUnlessTheFocusIsOnCancel) {
    openGm(0, 0, false, 0, [](WWinGM& d) { key(d.picture1(), Qt::Key_Return); });
    EXPECT_TRUE(WWinGMForm().WriteGo);
    openGm(0, 0, false, 0, [](WWinGM& d) {
        d.cancelButton()->setFocus();
        key(d.cancelButton(), Qt::Key_Enter);
    });
    EXPECT_FALSE(WWinGMForm().WriteGo);
    EXPECT_FALSE(WWinGMForm().isVisible());
}

// The real modal loop: Write and Cancel end it.
TEST_F(WWinTest, ModalShowReturnsOnWriteAndOnCancel) {
    Sim().net.AccessWidth[2] = 0;
    WWinReg64& d = WWinReg64Form();
    d.MyIc = 2;
    d.Wdata = QStringLiteral("00000000");
    QTimer::singleShot(0, &d, [&d] {
        type(d, "5A");
        d.WriteSW_Click();
    });
    d.showModal();
    EXPECT_TRUE(d.WriteGo);
    EXPECT_EQ(d.Wdata, QStringLiteral("0000005A"));
    QTimer::singleShot(0, &d, [&d] { key(d.picture1(), Qt::Key_Escape); });
    d.showModal();
    EXPECT_FALSE(d.WriteGo);
}

TEST_F(WWinTest, SystemEndHidesAndOnlyTheGmDialogEndsTheProgram) {
    WWinReg16Form().show();
    WWinReg64Form().show();
    WWinGMForm().show();
    WWinReg16Form().System_End();
    WWinReg64Form().System_End();
    EXPECT_FALSE(WWinReg16Form().isVisible());
    EXPECT_FALSE(WWinReg64Form().isVisible());
    EXPECT_EQ(programEnds, 0);
    WWinGMForm().System_End();
    EXPECT_FALSE(WWinGMForm().isVisible());
    EXPECT_EQ(programEnds, 1);
}

TEST_F(WWinTest, LayoutOfTheFamily) {
    WWinGM& g = WWinGMForm();
    WWinReg16& r = WWinReg16Form();
    EXPECT_EQ(g.windowTitle(), QString::fromUtf8(" ＧＭ　Ｗｒｉｔｅ"));
    EXPECT_EQ(r.windowTitle(), QStringLiteral(" 16 Bit Reg. Write"));
    EXPECT_EQ(WWinReg64Form().windowTitle(), QStringLiteral(" 64 Bit Reg. Write"));
    // A fixed single border and a title bar with the caption and no button
    // whatever the window manager: the dialogs draw their own, at the outer
    // sizes of their design, known before they are first shown.
    struct {
        WriteDialog* dialog;
        QSize outer;
    } const frames[] = {{&g, {195, 163}}, {&r, {214, 163}}, {&WWinReg64Form(), {214, 163}}};
    for (const auto& f : frames) {
        EXPECT_TRUE(f.dialog->windowFlags() & Qt::FramelessWindowHint) << f.dialog->windowTitle().toStdString();
        EXPECT_EQ(f.dialog->size(), f.outer);
        EXPECT_EQ(f.dialog->client()->geometry(),
                  QRect(3, 3 + 19, f.outer.width() - 6, f.outer.height() - 6 - 19));
    }
    EXPECT_EQ(g.writeButton()->geometry(), QRect(96, 88, 81, 41));
    EXPECT_EQ(g.cancelButton()->geometry(), QRect(8, 104, 73, 25));
    EXPECT_EQ(r.writeButton()->geometry(), QRect(104, 88, 97, 41));
    EXPECT_TRUE(g.writeButton()->isDefault());
    EXPECT_TRUE(g.writeButton()->font().bold());
    // Edit box per width: left, width.
    struct {
        int width;
        QRect gm, reg;
    } const boxes[] = {{0, {130, 40, 26, 21}, {144, 40, 26, 21}},
                       {1, {123, 40, 42, 21}, {136, 40, 42, 21}},
                       {3, {107, 40, 74, 21}, {120, 40, 74, 21}}};
    for (const auto& b : boxes) {
        openGm(0, 0, false, b.width, [&](WWinGM& d) {
            EXPECT_EQ(d.picture1()->geometry(), b.gm);
            d.CancelSw_Click();
        });
        openReg16(0, 0, false, b.width, [&](WWinReg16& d) {
            EXPECT_EQ(d.picture1()->geometry(), b.reg);
            d.CancelSw_Click();
        });
    }
}

}  // namespace
}  // namespace ovr::test

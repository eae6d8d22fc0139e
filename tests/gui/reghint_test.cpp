// The register summary: the page of each register, the tab control and its
// page handler, the window's opening and closing, and the pictures.
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <string>

#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "Fonts.h"
#include "RegHint.h"
#include "RegHintPages.h"
#include "SimGlobals.h"
#include "TestNetwork.h"

namespace ovr {
namespace {

class RegHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSim();
        frame = std::make_unique<test::FakeFrameServices>();
        unload();
    }
    void TearDown() override {
        unload();
        frame.reset();
    }
    // Closes a loaded summary with its close box, so the next test loads a fresh one.
    static void unload() {
        if (RegHintLoaded()) RegHintForm().subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The register window's way of turning the page.
    static void turnTo(int page) {
        RegHintForm().setTab(page);
        Sim().HintTab = static_cast<Integer>(page);
    }
    // The frame's opening.
    static void openSummary() {
        if (!Sim().RegHintOpen) {
            Sim().RegHintSWColor = 0xC0FFFF - 0x303030;
            RegHintForm().setTab(Sim().HintTab);
            RegHintForm().setTopLeft(70, 705);
            Sim().RegHintOpen = VbTrue;
            RegHintForm().showForm();
        }
        RegHintForm().focusForm();
    }
    static void click(QWidget* w, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    std::unique_ptr<test::FakeFrameServices> frame;
};

// The page each register's double-click turns to, in the register windows'
// order.
struct PageCase {
    const char* name;
    int page;
};
const PageCase RegisterPages[] = {
    {"SCR", 0},     {"BCR", 1},    {"FSR", 2},    {"NFSR", 2},   {"SSR", 3},    {"INT0CR", 4},
    {"INT0SR", 6},  {"INT1CR", 4}, {"INT1SR", 6}, {"INT2CR", 5}, {"INT2SR", 6}, {"IT0CR", 7},
    {"IT1CR", 7},   {"PWRCR", 8},  {"PWWCR", 8},  {"SWRCR", 8},  {"SWWCR", 8},  {"MSCR", 9},
    {"MESR", 10},   {"MSLR", 11},  {"MSRR", 11},  {"MR0CR", 12}, {"MR1CR", 12}, {"QCR", 13},
    {"CCTR", 14},   {"RFR", 14},   {"LFR", 15},   {"LGR", 15},   {"MFR", 16},   {"MGR", 16},
    {"DRFR", 17},   {"DRCR", 17},
};

TEST(RegHintPages, EachRegisterIsExplainedOnItsPage) {
    for (const PageCase& c : RegisterPages) {
        EXPECT_EQ(RegHintPageOf(QString::fromLatin1(c.name)), c.page) << c.name;
        // The names as the register windows show them, padded.
        EXPECT_EQ(RegHintPageOf(QString::fromLatin1(c.name) + QStringLiteral("  ")), c.page) << c.name;
    }
    EXPECT_EQ(RegHintPageOf(QStringLiteral("XYZ")), -1);
    EXPECT_EQ(RegHintRegisters().size(), std::size(RegisterPages));
}

TEST(RegHintPages, TheTabsCarryTheirCaptions) {
    const char* const captions[RegHintPageCount] = {
        "SCR",    "BCR",         "FSR/NFSR",  "SSR",         "INT0CR/INT1CR", "INT2CR",
        "INT0SR/INT1SR/INT2SR",  "IT0CR/IT1CR",             "P(S)WRCR / P(S)WWCR",
        "MSCR",   "MESR",        "MSLR/MSRR", "MR0CR/MR1CR", "QCR",           "CCTR/RFR",
        "LFR/LGR", "MFR/MGR",    "DRFR/DRCR"};
    for (int p = 0; p < RegHintPageCount; ++p) EXPECT_EQ(RegHintCaption(p), QString::fromLatin1(captions[p]));
}

// The table's addresses and reset values against the chip.
TEST(RegHintPages, AddressesAndResetValuesMatchTheChip) {
    test::TestNetwork tn;
    Network& n = *tn;
    n.LSI_Station_Reset(1);
    int checkedResets = 0;
    for (const HintRegister& r : RegHintRegisters()) {
        int address = -1, value = -1;
        for (int k = 0; k < Reg::Count; ++k)
            if (QByteArray(Reg16Name[k]).trimmed() == r.name) {
                address = Reg16Address[k];
                value = n.Reg16Value(1, k);
            }
        int slot = -1;
        for (int k = 0; k < 7; ++k)
            if (QByteArray(Reg64Name[k]).trimmed() == r.name) {
                address = Reg64Address[k];
                slot = (Reg64Address[k] - 0x410) / 8;
            }
        ASSERT_GE(address, 0) << r.name;
        EXPECT_EQ(r.address, address) << r.name;
        EXPECT_EQ(r.bits, value >= 0 ? 16 : 64) << r.name;
        // A value is written in one form on every page: four hexadecimal
        // digits and H; only BCR, RFR and LFR name what they start from.
        const QString reset = QString::fromUtf8(r.reset);
        if (reset.front().isDigit()) {
            EXPECT_TRUE(QRegularExpression("^[0-9A-F]{4}H$").match(reset).hasMatch()) << r.name;
        }
        bool hex = false;
        const int shown = reset.chopped(1).toInt(&hex, 16);
        if (!hex || !reset.endsWith(QLatin1Char('H'))) continue;
        if (r.bits == 16) {
            EXPECT_EQ(shown, value) << r.name;
        } else {
            ASSERT_GE(slot, 0) << r.name;
            const Byte* b = n.Slot64(1, slot);
            for (int k = 0; k < 8; ++k) EXPECT_EQ(b[k], k < 2 ? (shown >> (8 * k)) & 0xFF : 0) << r.name;
        }
        ++checkedResets;
    }
    EXPECT_EQ(checkedResets, 24 + 5);  // all but BCR, RFR and LFR, which hold the switches and the own area
}

// A line of a picture's text never breaks inside a number with its unit, a
// name or "bit2", nor before a closing mark; the words stay in their order.
TEST(RegHintPages, TextsBreakOnlyBetweenWords) {
    std::vector<QString> texts;
    for (int p = 0; p < RegHintPageCount; ++p)
        for (const char* n : RegHintNotes(p)) texts.push_back(QString::fromUtf8(n));
    for (const HintRegister& r : RegHintRegisters())
        for (const HintField& f : r.fields) texts.push_back(QString::fromUtf8(f.meaning));
    texts.push_back(QString::fromUtf8("停止中の局に81Hを書くとスタートします。スタート中に80Hを書くとストップします"));
    const QFont font = [] {
        QFont f = VbFont(MsPGothic, 0);
        f.setPixelSize(12);
        return f;
    }();
    const QFontMetrics fm(font);
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    for (const QString& text : texts) {
        for (int width = 60; width <= 480; width += 7) {
            const std::vector<QString> lines =
                HintWrap(text, [&](const QString& line, int) { return fm.horizontalAdvance(line) <= width; });
            // Each line is the next piece of the text, blanks at a break left out.
            int pos = 0;
            for (size_t k = 0; k < lines.size(); ++k) {
                const QString& l = lines[k];
                ASSERT_FALSE(l.isEmpty()) << text.toStdString();
                while (k > 0 && pos < text.size() && blank(text[pos])) ++pos;
                ASSERT_EQ(text.mid(pos, l.size()), l) << text.toStdString() << " at " << width;
                pos += static_cast<int>(l.size());
                if (k + 1 == lines.size() || pos >= text.size() || blank(text[pos])) continue;
                // A break inside a word only where the line had no other place.
                if (!HintBreakAllowed(text[pos - 1], text[pos])) {
                    for (int c = 1; c < l.size(); ++c)
                        EXPECT_FALSE(HintBreakAllowed(l[c - 1], l[c])) << l.toStdString() << " at " << width;
                }
            }
            EXPECT_EQ(pos, text.size()) << text.toStdString();
        }
    }
    // The cases seen: a number with its H at the end of a line.
    const auto at = [](const QString& t, int chars) {
        return HintWrap(t, [chars](const QString& line, int) { return line.size() <= chars; });
    };
    EXPECT_EQ(at(QString::fromUtf8("スタート中に80Hを書く"), 8),
              (std::vector<QString>{QString::fromUtf8("スタート中に"), QString::fromUtf8("80Hを書く")}));
    EXPECT_EQ(at(QString::fromUtf8("MRB1は700H〜"), 7),
              (std::vector<QString>{QString::fromUtf8("MRB1は"), QString::fromUtf8("700H〜")}));
    EXPECT_FALSE(HintBreakAllowed(QLatin1Char('0'), QLatin1Char('H')));
    EXPECT_FALSE(HintBreakAllowed(QChar(0x3042), QChar(0x3002)));  // before 。
    EXPECT_TRUE(HintBreakAllowed(QChar(0x3002), QLatin1Char('8')));
}

// The byte boundary is drawn between the bit numbers 8 and 7 above a field
// that spans both bytes, not through the field's name or access mark.
TEST(RegHintPages, TheByteBoundaryCrossesNoFieldThatSpansIt) {
    const auto& regs = RegHintRegisters();
    for (int i = 0; i < static_cast<int>(regs.size()); ++i) {
        if (QByteArray(regs[static_cast<size_t>(i)].name) == "MSRR") {
            EXPECT_TRUE(HintFieldAcrossBytes(RegHintFields(i)));
        }
        if (QByteArray(regs[static_cast<size_t>(i)].name) == "CCTR") {
            EXPECT_FALSE(HintFieldAcrossBytes(RegHintFields(i)));
        }
    }
    // MSRR's one field, read-only grey, on the page of MSLR and MSRR: the
    // column of the byte boundary inside it holds no line.
    const QImage img = RegHintDrawPage(RegHintPageOf("MSRR"));
    const QRgb grey = qRgb(0xDD, 0xDD, 0xDD);
    const int bx = 12 + 8 * 30;
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(bx - 40, y) == grey) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GT(bottom - top, 15) << "the field's box";
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = bx - 1; x <= bx; ++x)
            if (qGray(img.pixel(x, y)) < 100) ++dark;
    EXPECT_LT(dark, bottom - top) << "a line through the field";
}

TEST(RegHintPages, EveryLayoutCoversSixteenBitsOnce) {
    const auto& regs = RegHintRegisters();
    for (int i = 0; i < static_cast<int>(regs.size()); ++i) {
        const auto& fields = RegHintFields(i);
        ASSERT_FALSE(fields.empty()) << regs[static_cast<size_t>(i)].name;
        const int bits = regs[static_cast<size_t>(i)].bits;
        std::uint64_t seen = 0;
        int next = bits - 1;
        for (const HintField& f : fields) {
            EXPECT_EQ(f.hi, next) << regs[static_cast<size_t>(i)].name;  // highest first, no gaps
            for (int b = f.lo; b <= f.hi; ++b) {
                EXPECT_FALSE(seen & (std::uint64_t{1} << b));
                seen |= std::uint64_t{1} << b;
            }
            next = f.lo - 1;
        }
        EXPECT_EQ(next, -1) << regs[static_cast<size_t>(i)].name;
    }
}

TEST(RegHintPages, ThePicturesFitTheirAreaAndDiffer) {
    QSet<QByteArray> seen;
    for (int p = 0; p < RegHintPageCount; ++p) {
        int overflow = -1, bottom = -1;
        const QImage img = RegHintDrawPage(p, &overflow, &bottom);
        EXPECT_EQ(img.size(), QSize(504, 393));
        EXPECT_EQ(overflow, 0) << "page " << p;
        EXPECT_GT(bottom, 100) << "page " << p;
        EXPECT_LE(bottom, 393 - 16) << "page " << p;
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "page " << p;
        seen.insert(bytes);
        EXPECT_EQ(RegHintPicture(p).size(), QSize(504, 393));
    }
}

TEST_F(RegHintTest, LoadingSizesTheWindowWithoutShowingIt) {
    RegHint& w = RegHintForm();
    EXPECT_FALSE(w.isFormShown());
    EXPECT_EQ(w.subWindow()->windowTitle(), QStringLiteral(" Register Hint"));
    FixedRowTabs* tabs = w.pane()->SelReg();
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 564, 545));
    EXPECT_EQ(tabs->TabHeight(), 24);
    EXPECT_EQ(tabs->count(), 18);
    EXPECT_EQ(w.pane()->TMDISPB()->geometry(), QRect(4, 145, 504, 393));
    EXPECT_GE(w.width(), 564);
    EXPECT_GE(w.height(), 545);
    // Six fixed rows of three, above the picture.
    for (int t = 0; t < 18; ++t) {
        const QRect r = tabs->tabRect(t);
        EXPECT_EQ(r.top(), 24 * (t / 3)) << t;
        EXPECT_EQ(r.height(), 24);
        EXPECT_EQ(r.left(), 188 * (t % 3)) << t;
        EXPECT_EQ(tabs->tabAt(r.center()), t);
    }
    EXPECT_EQ(tabs->pageRect().top(), 144);
}

TEST_F(RegHintTest, SettingThePageFromCodeRaisesThePageHandler) {
    RegHint& w = RegHintForm();
    int clicks = 0;
    QObject::connect(w.pane()->SelReg(), &FixedRowTabs::Click, [&](int) { ++clicks; });
    struct Step {
        int set;
        int hintTab;
        int clicks;
    };
    // Only a change of page raises the handler; a page outside 0..17 is no page.
    const Step steps[] = {{11, 11, 1}, {11, 11, 1}, {0, 0, 2}, {17, 17, 3}, {18, 17, 3}, {-1, 17, 3}, {4, 4, 4}};
    for (const Step& s : steps) {
        w.setTab(s.set);
        EXPECT_EQ(Sim().HintTab, s.hintTab) << s.set;
        EXPECT_EQ(w.tab(), s.hintTab) << s.set;
        EXPECT_EQ(w.pane()->shownPage(), s.hintTab) << s.set;
        EXPECT_EQ(clicks, s.clicks) << s.set;
    }
    EXPECT_FALSE(w.isFormShown());
}

TEST_F(RegHintTest, APageChosenWhileClosedShowsAtTheNextOpening) {
    // A double-click on MSRR while the summary is closed.
    turnTo(11);
    EXPECT_FALSE(RegHintForm().isFormShown());
    EXPECT_FALSE(Sim().RegHintOpen);
    openSummary();
    EXPECT_TRUE(RegHintForm().isFormShown());
    EXPECT_EQ(RegHintForm().tab(), 11);
    EXPECT_EQ(RegHintForm().pane()->shownPage(), 11);
    EXPECT_EQ(RegHintForm().pane()->SelReg()->caption(RegHintForm().tab()), QStringLiteral("MSLR/MSRR"));
}

TEST_F(RegHintTest, AClickOnATabMakesItThePageOfTheNextOpening) {
    openSummary();
    FixedRowTabs* tabs = RegHintForm().pane()->SelReg();
    click(tabs, tabs->tabRect(13).center());
    EXPECT_EQ(Sim().HintTab, 13);
    EXPECT_EQ(RegHintForm().pane()->shownPage(), 13);
    // A click between the rows' tabs and the picture changes nothing.
    click(tabs, QPoint(300, 400));
    EXPECT_EQ(Sim().HintTab, 13);
    unload();
    EXPECT_FALSE(RegHintLoaded());
    openSummary();
    EXPECT_EQ(RegHintForm().tab(), 13);
    EXPECT_EQ(RegHintForm().pane()->shownPage(), 13);
}

TEST_F(RegHintTest, TheCloseBoxRestoresTheSwitchAndUnloads) {
    openSummary();
    QPointer<RegHint> w = &RegHintForm();
    w->subWindow()->close();
    EXPECT_EQ(Sim().RegHintSWColor, 0xC0FFFFu);
    EXPECT_FALSE(Sim().RegHintOpen);
    EXPECT_EQ(frame->switchBarPaints, 1);
    EXPECT_FALSE(RegHintLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The next touch loads a new one, hidden.
    EXPECT_FALSE(RegHintForm().isFormShown());
}

TEST_F(RegHintTest, TheRestartsUnloadOnlyHides) {
    openSummary();
    RegHint* w = &RegHintForm();
    Integer cancel = 0;
    w->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(w->isFormShown());
    EXPECT_FALSE(Sim().RegHintOpen);
    EXPECT_EQ(Sim().RegHintSWColor, 0xC0FFFFu);
    EXPECT_EQ(frame->switchBarPaints, 1);
    EXPECT_EQ(&RegHintForm(), w);
}

TEST_F(RegHintTest, APaintTurnsThePageToHintTab) {
    openSummary();
    RegHint& w = RegHintForm();
    ASSERT_EQ(w.tab(), 0);
    // Someone set HintTab alone; the next paint brings the page to it.
    Sim().HintTab = 9;
    (void)w.grab();
    EXPECT_EQ(w.tab(), 0);  // not inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(w.tab(), 9);
    EXPECT_EQ(w.pane()->shownPage(), 9);
    EXPECT_EQ(Sim().HintTab, 9);
}

TEST_F(RegHintTest, TheInterruptStopTurnsAnOpenSummary) {
    // What the frame does for the core's interrupt stop: the tab, then HintTab.
    openSummary();
    turnTo(5);
    EXPECT_EQ(RegHintForm().pane()->shownPage(), 5);
    turnTo(4);
    EXPECT_EQ(RegHintForm().pane()->shownPage(), 4);
    EXPECT_EQ(Sim().HintTab, 4);
}

}  // namespace
}  // namespace ovr

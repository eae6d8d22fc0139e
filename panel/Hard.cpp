/*
 * Builds and runs the picture panel of the four simulated boards: their switches, lamps,
 * connectors and pins. The state itself lives in Sim(), mostly in its network; the parts only show
 * it. A user's click arrives through the connections made in ConnectHandlers, changes that state
 * and redraws the part concerned, while the core's lamp calls come in through PanelLink.
 * Hard_Boad_Paint brings the parts back in line with the state each time the panel is shown.
 * Boards are counted from 1; boards 1 to 3 are the memory-mode ones and board 4 is the IO board.
 */
#include "Hard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <cstring>

#include "Cursors.h"
#include "DropDownList.h"
#include "Fonts.h"
#include "GmWin_ORG.h"
#include "HardPictures.h"
#include "HeightFont.h"
#include "IoKairo.h"
#include "IoPinTable.h"
#include "Mail_ORG.h"
#include "MemoKairo.h"
#include "Notices.h"
#include "PartArt.h"
#include "PartBox.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

namespace {

// A QPointer turns null when the panel is destroyed, so HardForm then builds a new one instead of
// using a dead pointer.
QPointer<Hard> g_hard;

// Forwards the core's calls to the panel, building it when it is not there.
class PanelLink : public PanelPort {
public:
    // Each call looks the panel up afresh through HardForm, so the link keeps no pointer that
    // could outlive the panel.
    void Hard_B_PO_LED(int s) override { HardForm().Hard_B_PO_LED(s); }
    void Hard_B_INT_SET(int s) override { HardForm().Hard_B_INT_SET(s); }
    void Hard_B_MON_ON(int s) override { HardForm().Hard_B_MON_ON(s); }
    void Hard_B_MON_OFF(int s) override { HardForm().Hard_B_MON_OFF(s); }
    void Hard_B_LCARE_ON(int s) override { HardForm().Hard_B_LCARE_ON(s); }
    void Hard_B_LCARE_OFF(int s) override { HardForm().Hard_B_LCARE_OFF(s); }
    void Hard_B_MCARE_ON(int s) override { HardForm().Hard_B_MCARE_ON(s); }
    void Hard_B_MCARE_OFF(int s) override { HardForm().Hard_B_MCARE_OFF(s); }
    void Hard_B_PING_ON(int s) override { HardForm().Hard_B_PING_ON(s); }
    void Hard_B_PING_OFF(int s) override { HardForm().Hard_B_PING_OFF(s); }
    void Hard_B4_DONA_ON() override { HardForm().Hard_B4_DONA_ON(); }
    void Hard_B4_DONA_OFF() override { HardForm().Hard_B4_DONA_OFF(); }
    void Hard_B4_PIO_CHANGE() override { HardForm().Hard_B4_PIO_CHANGE(); }
    void B_Timer_Restart(int board) override { HardForm().B_Timer_Restart(board); }
};

using Text = PartBox::Text;

// The literals with Japanese text are UTF-8 and must come through here; QLatin1String would garble
// them.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QFont Gothic(int h, bool bold = false) { return HeightFont(MsGothic, h, bold); }

// The top edge of board b (1..4).
constexpr int BoardTop(int b) { return 8 + 192 * (b - 1); }

// The value a part shows, kept inside its range: a hand-edited settings
// file may give any byte.
int Six(int v) { return v & 63; }

// Sets a list's selection by code; a value outside the list leaves it
// unselected. The panel acts on the user's choices only (activated), so
// this never runs a choice handler.
void Select(QComboBox* list, int value) {
    // A stored byte of 200, for example, lies past the end of a list of 64 items and gives -1, no
    // selection.
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

// The cursor tells the user which gesture a part answers to at the moment, so it has to change
// along with the part's behaviour.
enum class Pointer { Arrow, Click, DblClick };

// Arrow removes the part's own cursor, after which Qt shows the parent's. A pin therefore takes
// over whatever cursor PioBase has.
void SetPointer(QWidget* w, Pointer p) {
    switch (p) {
    case Pointer::Arrow: w->unsetCursor(); break;
    case Pointer::Click: w->setCursor(ClickCursor()); break;
    case Pointer::DblClick: w->setCursor(DblClickCursor()); break;
    }
}

// ReleaseHolds compares these addresses, so the same set and index must lead to the same picture
// object each time.
const QPixmap* Pic(PicSet set, int k) { return &Picture(set, k); }

// A part that shows a state by its picture k of one set, its label printed
// again over every new picture.
struct Look {
    // The picture set that the index k given to Show selects from.
    PicSet set;
    // The printed text with its position inside the part.
    Text label;
};
const Look MonLook{PicSet::BA_MON, {2, 0, QStringLiteral("MON")}};
const Look DonaLook{PicSet::BA_MON, {0, 0, QStringLiteral("DONA")}};
// LCARE and MCARE draw from one set: picture 0 is dark, 1 is the lit MCARE and 2 the lit LCARE.
const Look LcareLook{PicSet::BA_CHK, {0, 0, QStringLiteral("LCARE")}};
const Look McareLook{PicSet::BA_CHK, {0, 0, QStringLiteral("MCARE")}};
const Look PingLook{PicSet::BA_PING, {7, 18, QStringLiteral("PING")}};
const Look BpsLook{PicSet::BA_BPS, {1, 6, QStringLiteral("BPS")}};
const Look ResetLook{PicSet::BA_RESET, {3, 0, QStringLiteral("RESET")}};
const Look DohlLook{PicSet::BA_ESEL, {0, 2, QStringLiteral("DOHL")}};
const Look LfsLook{PicSet::BA_LFS, {2, 6, QStringLiteral("LFS")}};
const Look ClrhLook{PicSet::BA_CLR, {0, 0, QStringLiteral("CLRH")}};
const Look ClrlLook{PicSet::BA_CLR, {0, 0, QStringLiteral("CLRL")}};
const Look IosLook{PicSet::BA_IOS, {0, 6, QStringLiteral("IOS")}};
const Look IoswapLook{PicSet::BA_IOSWAP, {0, 6, QStringLiteral("IOSWAP")}};

void Show(PartBox* part, const Look& look, int k) { part->Put(Pic(look.set, k), {look.label}); }

// The two rotary switches of a value 0..63: high and low hexadecimal digit.
void ShowDigits(PartBox* high, PartBox* low, int v) {
    // The value 2AH (42) shows 42 / 16 = 2 on the high switch and 42 % 16 = 10, the digit A, on
    // the low one.
    high->Put(Pic(PicSet::BA_RDIPH, Six(v) / 16));
    low->Put(Pic(PicSet::BA_RDIPL, Six(v) % 16));
}

}  // namespace

// ---- Building the panel ----------------------------------------------------

Hard::Hard(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral("HARD"));
    setOuterSize(OuterWidth, OuterHeight);
    setFixedBorder(true);
    // subWindow() may be null, so the minimize button is taken away only where there is a frame to
    // change.
    if (subWindow()) subWindow()->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Qt no longer clears the surface before painting, so paintEvent has to cover every dirty
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The parts must exist before the lamp timer starts, because a lamp that goes out is redrawn
    // through them.
    Load();
    // The lamp timers run from now on, shown or hidden.
    lampTick_.setSingleShot(true);
    // Coarse precision is enough: ArmLampTimer works out the wait from the clock again after each
    // tick, so a late tick does not carry over into the next wait.
    lampTick_.setTimerType(Qt::CoarseTimer);
    connect(&lampTick_, &QTimer::timeout, this, &Hard::B_Timer_Check);
    lampTimers_.startAll(Now());
    ArmLampTimer();
}

Hard::~Hard() {
    // The filter is on the application only during a hold, and the flag tells whether there is one
    // to take off.
    if (watchingHolds_) qApp->removeEventFilter(this);
}

// Creates all child widgets once, with neutral pictures; the real state is drawn later by
// Hard_Boad_Paint. Later children lie above earlier ones, so the order of creation matters where
// parts overlap: plugs after sockets, interrupt lines after the chip and the CPU. The background
// and the connections come last, the connections because they need the finished parts.
void Hard::Load() {
    const QColor white(Qt::white);
    const QColor green = QColor::fromRgba(art::BoardGreen);
    const QColor grey = QColor::fromRgba(art::PanelGrey);
    const QColor windowText = VbColor(VbWindowText);

    // Without a parent argument the part sits on the panel itself. A null tip leaves the part
    // without a tooltip.
    auto part = [&](const QString& name, QRect r, int textHeight, const char* tip, Pointer ptr,
                    QWidget* parent = nullptr, bool bold = false) {
        auto* p = new PartBox(parent ? parent : this, name, r);
        p->setFonts(Gothic(textHeight, bold));
        p->setTextColour(white);
        if (tip) p->setToolTip(U(tip));
        SetPointer(p, ptr);
        return p;
    };
    // Digits and lamps inside a larger part let the mouse through, so a double-click on an SA
    // digit reaches B_SA and opens its list.
    auto inner = [&](const QString& name, QRect r, QWidget* parent) {
        auto* p = new PartBox(parent, name, r);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        return p;
    };
    // The list is as wide as the sample text in its own font, so the trailing spaces of a sample
    // count towards the width.
    auto list = [&](const QString& name, QPoint at, const QString& sample, bool halfEven) {
        auto* l = new QComboBox(this);
        MakeDropDownList(l);
        l->setObjectName(name);
        l->setEditable(false);
        l->setFont(Gothic(16));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Button, Qt::white);
        l->setPalette(pal);
        const QFontMetricsF fm(Gothic(16));
        const double w = fm.horizontalAdvance(sample);
        // The two ways of rounding differ: a width of 101.7 becomes 102 with nearbyint and 101
        // with the cast, and a tie goes to the even number in the default rounding mode.
        const int width = halfEven ? static_cast<int>(std::nearbyint(w)) : static_cast<int>(w);
        l->setGeometry(at.x(), at.y(), width, static_cast<int>(std::ceil(fm.height())) + 6);
        // A child hidden explicitly stays hidden when the panel is shown. OpenList and CloseList
        // take isHidden() as the record of whether the list is open.
        l->hide();
        return l;
    };
    auto name = [](const char* base, int n) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(n); };

    // The cable, the noise button and the left column.
    WIRE = part(QStringLiteral("WIRE"), QRect(24, 40, 112, 576), 15, " ケーブルの接続・製品紹介 ", Pointer::Arrow);
    WIRE->Put(&Fixed(FixedPic::WIRE));
    NoizeLabel = part(QStringLiteral("NoizeLabel"), QRect(0, 208, 49, 33), 12, " ノイズ侵入概念説明 ", Pointer::Arrow);
    NoizeLabel->setBack(grey);
    NoizeLabel->setTextColour(windowText);
    NOIZE = part(QStringLiteral("NOIZE"), QRect(0, 240, 32, 32), 15, " ノイズ侵入概念説明 ", Pointer::Click);
    NOIZE->Put(Pic(PicSet::NOIZEBASE, 0));
    JunctionH = new QCheckBox(U(" CPU IOS IOSWAP"), this);
    JunctionH->setObjectName(QStringLiteral("JunctionH"));
    JunctionH->setGeometry(16, 624, 113, 15);
    JunctionH->setFont(Gothic(12));
    {
        // A button fills its background with the button colour: this one
        // stands on the panel's grey.
        QPalette pal = JunctionH->palette();
        pal.setColor(QPalette::Window, grey);
        JunctionH->setPalette(pal);
        JunctionH->setBackgroundRole(QPalette::Window);
        JunctionH->setAutoFillBackground(true);
    }
    JunctionHS = part(QStringLiteral("JunctionHS"), QRect(16, 643, 105, 15), 12, nullptr, Pointer::Arrow);
    JunctionHS->setTextColour(windowText);
    {
        const QString caption = U(" 変更→接続図表示");
        // Centres the caption in the 105 px part: a text 85 px wide starts at x = 10.
        const int x = (105 - static_cast<int>(QFontMetricsF(Gothic(12)).horizontalAdvance(caption))) / 2;
        JunctionHS->Relabel({Text{x, 0, caption}});
    }

    // Sockets, then the plugs over them.
    static const char* const socketNames[8] = {"B1_Moduler1", "B1_Moduler2", "B2_Moduler1", "B2_Moduler2",
                                               "B3_Moduler1", "B3_Moduler2", "B4_Moduler1", "B4_Moduler2"};
    // Sockets come in pairs per board, 32 px apart. Socket 3 belongs to board 3 / 2 + 1 = 2, whose
    // top is 200, so it lies at y = 232.
    for (int i = 0; i < 8; ++i) {
        const int y = BoardTop(i / 2 + 1) + 32 * (i % 2);
        // The outermost sockets, the first of board 1 and the second of board 4, have no plug.
        // They get no tip, no double-click cursor and no connection in ConnectHandlers.
        const bool chainEnd = i == 0 || i == 7;
        Moduler[i] = part(QLatin1String(socketNames[i]), QRect(136, y, 44, 33), 15,
                          chainEnd ? nullptr : " コネクタ着脱 ", chainEnd ? Pointer::Arrow : Pointer::DblClick);
        Moduler[i]->Put(&Fixed(FixedPic::Socket));
    }
    static const char* const plugNames[6] = {"B1_P2", "B2_P1", "B2_P2", "B3_P1", "B3_P2", "B4_P1"};
    for (int j = 0; j < 6; ++j) {
        // Plug j takes its height from socket j + 1, since socket 0 has no plug. It spans x 96 to
        // 137 and so covers the first two pixels of the socket at 136.
        Plug[j] = part(QLatin1String(plugNames[j]), QRect(96, Moduler[j + 1]->y(), 42, 30), 15, " コネクタ着脱 ",
                       Pointer::DblClick);
        Plug[j]->Put(Pic(PicSet::BA_P, 0));
    }

    // The parts every board has, and those of the memory-mode boards.
    for (int n = 1; n <= 4; ++n) {
        const int t = BoardTop(n);
        // Load fills the arrays for STB, CPU, INT, OWN, PO, LCARE and MCARE for boards 1 to 3
        // only. Code that uses them must keep n within that range, as the handlers below do.
        const bool mem = n <= 3;
        B_Rt[n] = part(name("B_Rt", n), QRect(184, t + 24, 24, 40), 15, " ターミネーション抵抗 ", Pointer::Arrow);
        B_Rt[n]->Put(Pic(PicSet::BA_RT, 1), {Text{3, 24, QStringLiteral("Rt")}});
        B_RWT[n] = part(name("B_RWT", n), QRect(208, t + 8, 48, 40), 15, " パルストランス（RWT210系） ", Pointer::Arrow);
        B_RWT[n]->Put(&Fixed(FixedPic::RWT), {Text{0, 0, QStringLiteral("  PTR")}});
        B_TRX[n] = part(name("B_TRX", n), QRect(256, t + 8, 40, 40), 15, " 差動ドライバ／レシーバ ", Pointer::Arrow);
        B_TRX[n]->Put(&Fixed(FixedPic::TRX), {Text{6, 0, QStringLiteral("TRX")}});
        B_FCHK[n] = part(name("B_FCHK", n), QRect(296, t + 8, 80, 16), 15, " 駆動クロック検査端子 ", Pointer::Arrow);
        B_FCHK[n]->Put(&Fixed(FixedPic::FCHK), {Text{20, 0, QStringLiteral("f-check")}});
        if (mem) {
            B_STB[n] = part(name("B_STB", n), QRect(384, t + 8, 56, 16), 15, " サイクル先頭タイミング検出端子 ",
                            Pointer::Arrow);
            B_STB[n]->Put(&Fixed(FixedPic::STB), {Text{20, 0, QStringLiteral("STB")}});
        }
        B_RESET[n] = part(name("B_RESET", n), QRect(440, t + 8, 48, 40), 15, " リセット押しボタン・スイッチ ",
                          Pointer::DblClick);
        Show(B_RESET[n], ResetLook, 0);
        B_ZRT57[n] = part(name("B_ZRT57", n), QRect(304, t + 24, 66, 66), 15, " ボード接続図 ", Pointer::DblClick,
                          nullptr, true);
        B_ZRT57[n]->Put(&Fixed(FixedPic::ZRT57), {Text{10, 23, QStringLiteral("ZRT57")}});
        if (mem) {
            B_CPU[n] = part(name("B_CPU", n), QRect(384, t + 24, 54, 66), 15, " ＣＰＵ接続種別選択 ",
                            Pointer::DblClick, nullptr, true);
            B_CPU[n]->Put(&Fixed(FixedPic::CPU), {Text{9, 15, QStringLiteral("User")}, Text{15, 33, QStringLiteral("CPU")}});
            // The interrupt lines lie over the chip's and the CPU's facing
            // pins; where they draw nothing the mouse reaches those parts.
            B_INT[n] = part(name("B_INT", n), QRect(360, t + 24, 36, 67), 12, " 割込発生をここに表示 ",
                            Pointer::Arrow);
            B_INT[n]->setTextColour(Qt::black);
            QRegion mask;
            // The mask also clips the drawing: anything of the INT labels outside these 20 px
            // bands would not be seen.
            for (int line = 0; line < 3; ++line) {
                const int y = art::IntLineY(QRect(0, 0, 36, 67), line);
                mask += QRect(0, y - 9, 36, 20);
            }
            B_INT[n]->setMask(mask);
            B_INT[n]->Put(Pic(PicSet::BA_INT, 0));
        }
        B_SA[n] = part(name("B_SA", n), QRect(208, t + 48, 89, 41), 15, " ステーションアドレス（ＳＡ）設定 ",
                       Pointer::DblClick);
        B_SA[n]->setBack(green);
        B_SA[n]->Relabel({Text{5, 15, QStringLiteral("SA.")}});
        B_SAH[n] = inner(name("B_SAH", n), QRect(27, 0, 32, 40), B_SA[n]);
        B_SAL[n] = inner(name("B_SAL", n), QRect(59, 0, 32, 40), B_SA[n]);
        ShowDigits(B_SAH[n], B_SAL[n], 0);
        B_PING[n] = part(name("B_PING", n), QRect(440, t + 56, 48, 32), 15, " ＰING端子接続　ＬＥＤ（赤） ",
                         Pointer::Arrow);
        Show(B_PING[n], PingLook, 0);
        B_MON[n] = part(name("B_MON", n), QRect(152, t + 80, 48, 16), 15, " ＭＯＮ端子接続　ＬＥＤ（緑） ",
                        Pointer::Arrow);
        Show(B_MON[n], MonLook, 0);
        if (mem) {
            B_OWN[n] = part(name("B_OWN", n), QRect(208, t + 88, 89, 41), 15, " 占有幅（ＯＷＮ-Width）設定 ",
                            Pointer::DblClick);
            B_OWN[n]->setBack(green);
            B_OWN[n]->Relabel({Text{3, 13, QStringLiteral("OWN")}});
            B_OWNH[n] = inner(name("B_OWNH", n), QRect(27, 0, 32, 40), B_OWN[n]);
            B_OWNL[n] = inner(name("B_OWNL", n), QRect(59, 0, 32, 40), B_OWN[n]);
            ShowDigits(B_OWNH[n], B_OWNL[n], 0);
        }
        // The IO board has its oscillator and BPS switch in the bottom row of the panel, at fixed
        // places instead of an offset from the board's top.
        const QRect osc = mem ? QRect(304, t + 96, 29, 23) : QRect(264, 680, 29, 23);
        B_OSC[n] = part(name("B_OSC", n), osc, 13, " 発振器（４８ＭＨｚ） ", Pointer::Arrow);
        B_OSC[n]->Put(&Fixed(FixedPic::OSC));
        if (mem) {
            B_PO[n] = part(name("B_PO", n), QRect(344, t + 96, 129, 33), 15, " 汎用出力ポート接続　ＬＥＤ（緑） ",
                           Pointer::Arrow);
            B_PO[n]->setBack(green);
            B_PO[n]->Relabel({Text{4, 16, QStringLiteral("Po3 Po2 Po1 Po0")}});
            // Lamp k moves 32 px to the left per bit, from Po0 at x = 104 to Po3 at x = 8, which
            // matches the order of the printed caption.
            for (int k = 0; k < 4; ++k) {
                B_POLamp[n][k] = inner(QStringLiteral("B_PO%1(%2)").arg(k).arg(n), QRect(104 - 32 * k, 0, 17, 18),
                                       B_PO[n]);
                B_POLamp[n][k]->Put(Pic(PicSet::BA_LEDG, 0));
            }
            B_LCARE[n] = part(name("B_LCARE", n), QRect(144, t + 104, 56, 16), 15,
                              " ＬＣＡＲＥ端子接続　ＬＥＤ（赤） ", Pointer::Arrow);
            Show(B_LCARE[n], LcareLook, 0);
            B_MCARE[n] = part(name("B_MCARE", n), QRect(144, t + 128, 56, 16), 15,
                              " ＭＣＡＲＥ端子接続　ＬＥＤ（赤） ", Pointer::Arrow);
            Show(B_MCARE[n], McareLook, 0);
        }
        const QRect bps = mem ? QRect(304, t + 136, 48, 32) : QRect(304, 680, 48, 32);
        B_BPS[n] = part(name("B_BPS", n), bps, 15, " 転送レート設定 ", Pointer::DblClick);
        Show(B_BPS[n], BpsLook, 0);
        if (mem) {
            const int d = n == 2 ? 1 : 0;
            OvrinRogo[n] = new PartBox(this, name("OvrinRogo", n), QRect(392, t + 138 + d, 65, 17));
            OvrinRogo[n]->setFonts(HeightFont(MsPMincho, 19, true, true));
            OvrinRogo[n]->Relabel({Text{0, 0, QStringLiteral("Ovrin")}});
            Rogo[n] = new PartBox(this, name("Rogo", n), QRect(376, t + 157 + 3 * d, 105, 17));
            Rogo[n]->setFonts(HeightFont(MsPMincho, 15, true, true));
            Rogo[n]->Relabel({Text{0, 0, QStringLiteral("Trainer Boards")}});
            for (PartBox* label : {OvrinRogo[n], Rogo[n]}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Puts the interrupt lines back on top of all parts made after them.
        if (mem) B_INT[n]->raise();
    }

    // The IO board's own parts.
    B4_DOHL = part(QStringLiteral("B4_DOHL"), QRect(384, 592, 48, 32), 15, " ＤＯＨＬ設定 ", Pointer::Click);
    Show(B4_DOHL, DohlLook, 0);
    B4_DOSA = part(QStringLiteral("B4_DOSA"), QRect(368, 616, 64, 56), 15, " ＤＯＳＡ設定 ", Pointer::DblClick);
    B4_DOSA->setBack(green);
    B4_DOSA->Relabel({Text{13, 1, QStringLiteral("DOSA")}});
    B4_DOSAH = inner(QStringLiteral("B4_DOSAH"), QRect(0, 16, 32, 40), B4_DOSA);
    B4_DOSAL = inner(QStringLiteral("B4_DOSAL"), QRect(32, 16, 32, 40), B4_DOSA);
    ShowDigits(B4_DOSAH, B4_DOSAL, 0);
    B4_DONA = part(QStringLiteral("B4_DONA"), QRect(152, 688, 48, 16), 15, " ＤＯＮＡ端子接続　ＬＥＤ（緑） ",
                   Pointer::Arrow);
    Show(B4_DONA, DonaLook, 0);
    B4_LFS = part(QStringLiteral("B4_LFS"), QRect(208, 680, 40, 32), 15, " ＬＦＳ設定 ", Pointer::DblClick);
    Show(B4_LFS, LfsLook, 0);
    B4_IOS = part(QStringLiteral("B4_IOS"), QRect(360, 680, 52, 32), 15, " ＩＯＳ設定 ", Pointer::DblClick);
    Show(B4_IOS, IosLook, 0);
    B4_IOSWAP = part(QStringLiteral("B4_IOSWAP"), QRect(416, 680, 60, 32), 15, " ＩＯＳＷＡＰ設定 ", Pointer::DblClick);
    Show(B4_IOSWAP, IoswapLook, 0);
    B4_STB1 = part(QStringLiteral("B4_STB1"), QRect(24, 688, 24, 32), 12, " STB1 信号検出端子 ", Pointer::Arrow);
    B4_STB1->Put(&Fixed(FixedPic::STB4), {Text{0, 20, QStringLiteral("STB1")}});
    B4_STB2 = part(QStringLiteral("B4_STB2"), QRect(56, 688, 24, 32), 12, " STB2 信号検出端子 ", Pointer::Arrow);
    B4_STB2->Put(&Fixed(FixedPic::STB4), {Text{0, 20, QStringLiteral("STB2")}});
    B4_CLRH = part(QStringLiteral("B4_CLRH"), QRect(88, 680, 24, 44), 12, " 出力（Ｐｏ３１－１６）クリア設定 ",
                   Pointer::Click);
    Show(B4_CLRH, ClrhLook, 0);
    B4_CLRL = part(QStringLiteral("B4_CLRL"), QRect(120, 680, 24, 44), 12, " 出力（Ｐｏ１５－０）クリア設定 ",
                   Pointer::Click);
    Show(B4_CLRL, ClrlLook, 0);

    PioBase = part(QStringLiteral("PioBase"), QRect(184, 720, 297, 113), 12,
                   " ＩＯ端子接続　入力ディップ・スイッチ　出力ＬＥＤ ", Pointer::Arrow);
    PioBase->setBack(green);
    PioBase->setFonts(Gothic(12), Gothic(11));
    // Pins run from right to left in two rows, 31-16 above and 15-0 below, in groups of four with
    // an 8 px gap. Pin 20 has k = 11, so x = 8 + 72 * 2 + 16 * 3 = 200 in the upper row.
    // Hard_Boad_Paint places the pin numbers with the same k, so the two must change together.
    for (int n = 31; n >= 0; --n) {
        const int k = n >= 16 ? 31 - n : 15 - n;
        const QRect r(8 + 72 * (k / 4) + 16 * (k % 4), n >= 16 ? 16 : 64, 16, 32);
        PIO[n] = part(name("PIO", n), r, 12, " ＩＯ端子接続　入力ディップ・スイッチ ", Pointer::Click, PioBase);
        PIO[n]->Put(Pic(PicSet::BA_PI, 0));
    }
    InvBase = part(QStringLiteral("InvBase"), QRect(24, 744, 145, 65), 12, " ＩＮＶ端子設定 ", Pointer::Arrow);
    InvBase->setBack(green);
    InvBase->setFonts(Gothic(12), Gothic(11));
    for (int i = 7; i >= 0; --i) {
        // INV 7 stands at the left, x = 8, and INV 0 at the right, x = 120.
        INV[i] = part(name("INV", i), QRect(120 - 16 * i, 16, 16, 32), 12, " ＩＮＶ端子設定 ", Pointer::Click, InvBase);
        INV[i]->Put(Pic(PicSet::BA_PI, 0));
    }

    // The lists, hidden until a double-click opens one.
    const QString hexSample = QStringLiteral(" 3FH    ");
    const QString bpsSample = QStringLiteral(" 0H Ext-bps    ");
    const QString cpuSample = QStringLiteral(" 32bit-Bus Little    ");
    for (int n = 1; n <= 4; ++n) {
        const int t = BoardTop(n);
        SelSA[n] = list(name("SelSA", n), QPoint(176, t + 56), hexSample, false);
        if (n <= 3) {
            SelOWN[n] = list(name("SelOWN", n), QPoint(176, t + 96), hexSample, false);
            SelBPS[n] = list(name("SelBPS", n), QPoint(208, t + 144), bpsSample, false);
            SelCPU[n] = list(name("SelCPU", n), QPoint(288, t + 80), cpuSample, false);
        } else {
            SelBPS[n] = list(name("SelBPS", n), QPoint(208, 688), bpsSample, false);
        }
    }
    SelDOSA = list(QStringLiteral("SelDOSA"), QPoint(312, 640), hexSample, false);
    SelIOS = list(QStringLiteral("SelIOS"), QPoint(296, 711), QStringLiteral(" 7 Pi 0 Po32    "), true);

    // The position of an item is the code that gets stored: the BPS index goes into BpsSwitch and
    // the IOS index into the low three bits of IoInput[4]. The CPU items have to stay in step with
    // CpuItems and Hard_CPU_ListIndex. Moving an item would change the meaning of stored settings.
    static const char* const bpsItems[4] = {" 0H Ext-bps", " 1H   3Mbps", " 2H   6Mbps", " 3H  12Mbps"};
    static const char* const cpuItems[6] = {"32bit-Bus Little", "16bit-Bus Little", " 8bit-Bus Little",
                                            "32bit-Bus  Big  ", "16bit-Bus  Big  ", " 8bit-Bus  Big  "};
    static const char* const iosItems[8] = {" 0 Pi32 Po 0", " 1 Pi28 Po 4", " 2 Pi24 Po 8", " 3 Pi20 Po12",
                                            " 4 Pi16 Po16", " 5 Pi12 Po20", " 6 Pi 8 Po24", " 7 Pi 0 Po32"};
    // The index 10 becomes " 0AH ", so an item's position equals the address or width it names.
    auto hexItem = [](int v) { return QStringLiteral(" ") + Hard_Hex2(v) + QStringLiteral("H "); };
    for (int n = 1; n <= 3; ++n) {
        for (int v = 0; v <= 63; ++v) {
            SelSA[n]->addItem(hexItem(v));
            SelOWN[n]->addItem(hexItem(v));
        }
        for (const char* item : bpsItems) SelBPS[n]->addItem(QLatin1String(item));
        for (const char* item : cpuItems) SelCPU[n]->addItem(QLatin1String(item));
    }
    for (int v = 0; v <= 63; ++v) {
        SelSA[4]->addItem(hexItem(v));
        SelDOSA->addItem(hexItem(v));
    }
    for (const char* item : bpsItems) SelBPS[4]->addItem(QLatin1String(item));
    for (const char* item : iosItems) SelIOS->addItem(QLatin1String(item));
    // The load selects nothing.
    for (QComboBox* l : findChildren<QComboBox*>()) l->setCurrentIndex(-1);

    BuildBackground();
    ConnectHandlers();
}

// The parts' events. The lists act on the user's choices alone (activated,
// which a selection set by code never sends). Double-click actions take
// the left button only; the RESET release and the noise button any button.
void Hard::ConnectHandlers() {
    // The handlers take n by value, because the loop variable is gone by the time a signal
    // arrives.
    for (int n = 1; n <= 4; ++n) {
        connect(B_SA[n], &PartBox::clicked, this, [this, n] { B_SA_Click(n); });
        connect(B_SA[n], &PartBox::doubleClicked, this, [this, n] { B_SA_DblClick(n); });
        connect(SelSA[n], &QComboBox::activated, this, [this, n] { SelSA_Click(n); });
        connect(B_BPS[n], &PartBox::clicked, this, [this, n] { B_BPS_Click(n); });
        connect(B_BPS[n], &PartBox::doubleClicked, this, [this, n] { B_BPS_DblClick(n); });
        connect(SelBPS[n], &QComboBox::activated, this, [this, n] { SelBPS_Click(n); });
        connect(B_RESET[n], &PartBox::doubleClicked, this, [this, n] { B_RESET_DblClick(n); });
        connect(B_RESET[n], &PartBox::released, this, [this, n] { B_RESET_MouseUp(n); });
        connect(B_ZRT57[n], &PartBox::doubleClicked, this, [this, n] {
            // B_ZRT57_DblClick takes its index by reference, so it needs a variable of its own
            // here.
            Integer index = static_cast<Integer>(n);
            B_ZRT57_DblClick(index);
        });
        // The IO board has no OWN switch and no CPU part to connect.
        if (n > 3) continue;
        connect(B_OWN[n], &PartBox::clicked, this, [this, n] { B_OWN_Click(n); });
        connect(B_OWN[n], &PartBox::doubleClicked, this, [this, n] { B_OWN_DblClick(n); });
        connect(SelOWN[n], &QComboBox::activated, this, [this, n] { SelOWN_Click(n); });
        connect(B_CPU[n], &PartBox::clicked, this, [this, n] { B_CPU_Click(n); });
        connect(B_CPU[n], &PartBox::doubleClicked, this, [this, n] { B_CPU_DblClick(n); });
        connect(SelCPU[n], &QComboBox::activated, this, [this, n] { SelCPU_Click(n); });
    }
    // Connector k: the socket Moduler[k + 1] and the plug Plug[k].
    for (int k = 0; k < 6; ++k) {
        // Socket and plug of one connector share a handler, so a double-click on either one
        // toggles it.
        connect(Moduler[k + 1], &PartBox::doubleClicked, this, [this, k] { Connector_DblClick(k); });
        connect(Plug[k], &PartBox::doubleClicked, this, [this, k] { Connector_DblClick(k); });
    }
    connect(NOIZE, &PartBox::pressed, this, [this] { NOIZE_MouseDown(); });
    connect(NOIZE, &PartBox::released, this, [this] { NOIZE_MouseUp(); });
    // Uses clicked, which setChecked does not send. Setting the tick from code therefore never
    // writes the option back.
    connect(JunctionH, &QCheckBox::clicked, this, [this] { JunctionH_Click(); });
    connect(JunctionHS, &PartBox::clicked, this, [this] { JunctionHS_Click(); });

    connect(B4_DOSA, &PartBox::clicked, this, [this] { B4_DOSA_Click(); });
    connect(B4_DOSA, &PartBox::doubleClicked, this, [this] { B4_DOSA_DblClick(); });
    connect(SelDOSA, &QComboBox::activated, this, [this] { SelDOSA_Click(); });
    connect(B4_DOHL, &PartBox::clicked, this, [this] { B4_DOHL_Click(); });
    connect(B4_LFS, &PartBox::doubleClicked, this, [this] { B4_LFS_DblClick(); });
    connect(B4_CLRH, &PartBox::clicked, this, [this] { B4_CLRH_Click(); });
    connect(B4_CLRL, &PartBox::clicked, this, [this] { B4_CLRL_Click(); });
    connect(B4_IOS, &PartBox::clicked, this, [this] { B4_IOS_Click(); });
    connect(B4_IOS, &PartBox::doubleClicked, this, [this] { B4_IOS_DblClick(); });
    connect(SelIOS, &QComboBox::activated, this, [this] { SelIOS_Click(); });
    connect(B4_IOSWAP, &PartBox::doubleClicked, this, [this] { B4_IOSWAP_DblClick(); });
    for (int j = 0; j < 8; ++j) connect(INV[j], &PartBox::clicked, this, [this, j] { INV_Click(j); });
    for (int p = 0; p < 32; ++p) connect(PIO[p], &PartBox::clicked, this, [this, p] { PIO_Click(p); });
}

// The window's own surface: the five board areas, their shadows, the
// titles, the cable caption and the DOA bracket.
void Hard::BuildBackground() {
    // Remembers the font sizes the titles are drawn with. Hard_Boad_Paint compares them to see
    // whether this image is out of date.
    for (int h = 0; h <= 20; ++h) backgroundSizes_[h] = Sim().FontSizes[h];
    // The image takes the panel's current size, so the constructor has to set the outer size
    // before Load.
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor::fromRgba(art::PanelGrey));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor green = QColor::fromRgba(art::BoardGreen);
    // 1. Board areas, corners inclusive.
    auto area = [&](int x1, int y1, int x2, int y2) { p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), green); };
    for (int b = 1; b <= 3; ++b) area(136, BoardTop(b), 489, BoardTop(b) + 177);
    // The IO board is L-shaped: a tall area like the other boards and a lower wing to its left,
    // overlapping in the column x = 136.
    area(136, 584, 489, 840);
    area(16, 672, 136, 840);
    // 2. Shadows, 4 px along the bottom and right edges.
    p.setPen(VbColor(VbButtonText));
    // Each pass draws one pixel further out and down. For board 1, whose bottom is 185, the last
    // pass draws along y = 189, still clear of board 2 at 200.
    for (int i = 1; i <= 4; ++i) {
        for (int b = 1; b <= 3; ++b) {
            const int top = BoardTop(b), bottom = top + 177;
            p.drawLine(136 + i, bottom + i, 490 + i, bottom + i);
            p.drawLine(489 + i, top + i, 489 + i, bottom + i);
        }
        // The bottom shadow starts at the wing's left edge, 16, because the wing widens the IO
        // board there.
        p.drawLine(16 + i, 840 + i, 490 + i, 840 + i);
        p.drawLine(489 + i, 584 + i, 489 + i, 840 + i);
    }
    // 3. Titles; 4. the cable caption.
    auto text = [&](int x, int y, const QString& s, const QFont& f, const QColor& c) {
        // The rectangle only anchors the text at its top left corner; with TextDontClip its size
        // does not cut anything off.
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRect(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    };
    for (int b = 1; b <= 3; ++b)
        text(147, BoardTop(b) + 157, QStringLiteral("MEM-Mode No.%1").arg(b), Gothic(16, true), Qt::white);
    text(25, 819, QStringLiteral("IO-Mode"), Gothic(16, true), Qt::white);
    text(100, 819, QStringLiteral("(32bit-i/o)"), Gothic(12, true), Qt::white);
    text(13, 16, U("通信ケーブル"), Gothic(15, true), Qt::black);
    // 11. The DOA bracket under CLRH and CLRL.
    text(148, 724, QStringLiteral("DOA"), Gothic(15), Qt::white);
    p.setPen(Qt::white);
    // The two legs start at y = 720 beneath CLRL and CLRH, whose boxes reach down to 723, so they
    // appear to come out of the switches.
    p.drawLine(131, 720, 131, 732);
    p.drawLine(99, 720, 99, 732);
    p.drawLine(99, 732, 143, 732);
    p.end();
    background_ = QPixmap::fromImage(img);
    update();
}

void Hard::paintEvent(QPaintEvent* e) {
    // Only the dirty rectangles: a lamp that changes dirties the surface
    // under it alone, and a few lamps far apart would otherwise blit most
    // of the window through a clip of many small rectangles.
    QPainter p(this);
    // Target and source use the same coordinates, because the background image covers the whole
    // panel from its origin.
    for (const QRect& r : e->region()) {
        if (background_.isNull()) p.fillRect(r, QColor::fromRgba(art::PanelGrey));
        else p.drawPixmap(r.topLeft(), background_, r);
    }
}

// Switches and settings may have changed in the network while the panel was hidden, so showing it
// redraws everything from the state.
void Hard::showEvent(QShowEvent* e) {
    MdiForm::showEvent(e);
    Hard_Boad_Paint();
}

// A hidden button gets no release event. Ending the holds here keeps a RESET or the noise from
// staying on.
void Hard::hideEvent(QHideEvent* e) {
    MdiForm::hideEvent(e);
    ReleaseHolds();
}

// ---- Life cycle -------------------------------------------------------------

void Hard::RestoreLoadedLook() {
    // Closes the lists directly instead of through CloseList, so the cursors have to be set back
    // to double-click by hand below.
    for (QComboBox* l : findChildren<QComboBox*>()) l->hide();
    for (int n = 1; n <= 4; ++n) {
        SetPointer(B_SA[n], Pointer::DblClick);
        SetPointer(B_BPS[n], Pointer::DblClick);
        if (n <= 3) {
            SetPointer(B_OWN[n], Pointer::DblClick);
            SetPointer(B_CPU[n], Pointer::DblClick);
        }
    }
    SetPointer(B4_DOSA, Pointer::DblClick);
    SetPointer(B4_IOS, Pointer::DblClick);
}

// Closing the panel only hides it. Cancel = 0 does not object to the close, and the state is
// marked closed before the main switch area is painted, so that a painting based on these values
// finds the new ones.
void Hard::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    Sim().HardOpen = VbFalse;
    Sim().HardSWColor = 0xC000;
    BaseBoard_MainSwArea_Paint();
    // The panel stays for the program's life, its lamp timers running.
    hideForm();
    RestoreLoadedLook();
}

// ---- Lamp timers --------------------------------------------------------------

long long Hard::Now() const {
    // A clock set through setLampClock takes precedence. Otherwise the time is in milliseconds
    // since the first call that came without one, which itself returns about 0.
    if (clock_) return clock_();
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return since.elapsed();
}

void Hard::setLampClock(std::function<long long()> clock) {
    clock_ = std::move(clock);
    // Due times taken from the old clock mean nothing on the new one, so all board timers start
    // over before the wait is computed.
    lampTimers_.startAll(Now());
    ArmLampTimer();
}

void Hard::ArmLampTimer() {
    // With every timed lamp dark a tick would change nothing: the timer
    // sleeps until the next lamp is lit, which starts its board's timer.
    const Network& net = Sim().net;
    bool lit = false;
    // The IO board counts with its PING lamp only, since it has no LCARE or MCARE lamps.
    for (int b = 1; b <= 4; ++b) lit = lit || net.LedPING[b] || (b <= 3 && (net.LedLCARE[b] || net.LedMCARE[b]));
    if (!lit) {
        lampTick_.stop();
        return;
    }
    // The clamp turns an overdue time into an immediate tick: due at 1500 with the clock at 1620
    // gives -120, so the wait is 0. It also caps the wait at one period, which keeps the cast to
    // int in range.
    const long long wait = lampTimers_.nextDue() - Now();
    lampTick_.start(static_cast<int>(std::clamp<long long>(wait, 0, LampTimers::Period)));
}

// Lets the network handle each board whose time is up, then arms the timer again, which is
// single-shot and would otherwise stay stopped.
void Hard::B_Timer_Check() {
    lampTimers_.run(Now(), [](int board) { Sim().net.B_Timer_Fire(board); });
    ArmLampTimer();
}

void Hard::B_Timer_Restart(int board) {
    // The board's new due time must be set before the wait is worked out from it.
    lampTimers_.restart(board, Now());
    ArmLampTimer();
}

// ---- Lamps -------------------------------------------------------------------

void Hard::Hard_B_PO_LED(int s) {
    // Only the memory-mode boards have these lamps; other station numbers are ignored rather than
    // used as an index.
    if (s < 1 || s > 3) return;
    const Byte po = Sim().net.RegL(s, Reg::SSR);
    // Bit k of the register drives lamp Po k: a low digit of 5 lights Po0 and Po2.
    for (int k = 0; k < 4; ++k) B_POLamp[s][k]->Put(Pic(PicSet::BA_LEDG, (po >> k) & 1));
}

void Hard::Hard_B_INT_SET(int s) {
    if (s < 1 || s > 3) return;
    // The three line bits serve directly as the picture number, 0 to 7, and choose the labels as
    // well. The value 5 shows INT2 and INT0.
    const int v = Sim().net.IntLine[s] & 7;
    QVector<Text> texts;
    if (v & 4) texts.push_back({6, 4, QStringLiteral("INT2")});
    if (v & 2) texts.push_back({6, 28, QStringLiteral("INT1")});
    if (v & 1) texts.push_back({6, 52, QStringLiteral("INT0")});
    B_INT[s]->Put(Pic(PicSet::BA_INT, v), texts);
}

void Hard::Hard_B_MON_ON(int s) {
    // The core may pass any station number; those outside the array do nothing. The same holds for
    // the other lamp methods with a station argument.
    if (s >= 1 && s <= 4) Show(B_MON[s], MonLook, 1);
}

void Hard::Hard_B_MON_OFF(int s) {
    if (s >= 1 && s <= 4) Show(B_MON[s], MonLook, 0);
}

void Hard::Hard_B_LCARE_ON(int s) {
    // Picture 2, not 1, is the lit LCARE in the set shared with MCARE. Hard_Boad_Paint has to use
    // the same number.
    if (s >= 1 && s <= 3) Show(B_LCARE[s], LcareLook, 2);
}

void Hard::Hard_B_LCARE_OFF(int s) {
    if (s >= 1 && s <= 3) Show(B_LCARE[s], LcareLook, 0);
}

void Hard::Hard_B_MCARE_ON(int s) {
    if (s >= 1 && s <= 3) Show(B_MCARE[s], McareLook, 1);
}

void Hard::Hard_B_MCARE_OFF(int s) {
    if (s >= 1 && s <= 3) Show(B_MCARE[s], McareLook, 0);
}

void Hard::Hard_B_PING_ON(int s) {
    if (s >= 1 && s <= 4) Show(B_PING[s], PingLook, 1);
}

void Hard::Hard_B_PING_OFF(int s) {
    if (s >= 1 && s <= 4) Show(B_PING[s], PingLook, 0);
}

void Hard::Hard_B4_DONA_ON() { Show(B4_DONA, DonaLook, 1); }

void Hard::Hard_B4_DONA_OFF() { Show(B4_DONA, DonaLook, 0); }

// ---- IO pins -----------------------------------------------------------------

Byte Hard::Hard_Bit_Mask(int n) { return n >= 0 && n <= 6 ? static_cast<Byte>(1 << n) : Byte{128}; }

// Redraws all 32 pins from the network's bytes, eight pins to a byte. PioOutMask decides the
// direction: an output shows its lamp, an input its switch. Pin 13 is found in byte 1 under mask
// 20H.
void Hard::Hard_B4_PIO_CHANGE() {
    const Network& net = Sim().net;
    static const QString outTip = U(" ＩＯ端子接続　出力ＬＥＤ（緑） ");
    static const QString inTip = U(" ＩＯ端子接続　入力ディップ・スイッチ ");
    for (int p = 0; p < 32; ++p) {
        const int k = p / 8;
        const Byte m = Hard_Bit_Mask(p % 8);
        PartBox* pin = PIO[p];
        const bool output = net.PioOutMask[k] & m;
        // The lamp shows the level after inversion: an output bit of 0 with its inversion bit set
        // is lit.
        if (output) pin->Put(Pic(PicSet::BA_PO, ((net.InvMask[k] ^ net.PioOut[k]) & m) ? 1 : 0));
        else pin->Put(Pic(PicSet::BA_PI, (net.PiSwitch[k] & m) ? 1 : 0));
        const QString& tip = output ? outTip : inTip;
        // The tip also records which direction the pin last had, so tip and cursor are touched
        // only when the direction turns round. An output pin gets the arrow, because PIO_Click
        // does not switch it.
        if (pin->toolTip() != tip) {
            pin->setToolTip(tip);
            SetPointer(pin, output ? Pointer::Arrow : Pointer::Click);
        }
    }
}

void Hard::Hard_B4_PIO_MASK() {
    // The direction mask is worked out from IoInput[4], so callers change that byte first. The
    // update then goes through the network's own Hard_B4_PIO_CHANGE instead of straight to the
    // panel's method of that name.
    Network& net = Sim().net;
    const PinBytes mask = PioOutMaskFor(net.IoInput[4]);
    std::memcpy(net.PioOutMask, mask.data(), 4);
    net.Hard_B4_PIO_CHANGE();
}

// ---- Terminators and the CPU list ---------------------------------------------

void Hard::Hard_B2_Rt_SET() {
    // Connectors 0 and 1 are the two ends of the cable between boards 1 and 2, and 2 and 3 those
    // between boards 2 and 3. With all four plugged, board 2 lies inside the chain and needs no
    // terminator; one open end makes it the end of its segment and Rt appears.
    const Flag* j = Sim().net.JackPlugged;
    if (j[0] && j[1] && j[2] && j[3]) B_Rt[2]->Put(Pic(PicSet::BA_RT, 0));
    else B_Rt[2]->Put(Pic(PicSet::BA_RT, 1), {Text{3, 24, QStringLiteral("Rt")}});
}

void Hard::Hard_B3_Rt_SET() {
    // The same rule for board 3, with the cable to board 2 on connectors 2 and 3 and the cable to
    // board 4 on 4 and 5.
    const Flag* j = Sim().net.JackPlugged;
    if (j[2] && j[3] && j[4] && j[5]) B_Rt[3]->Put(Pic(PicSet::BA_RT, 0));
    else B_Rt[3]->Put(Pic(PicSet::BA_RT, 1), {Text{3, 24, QStringLiteral("Rt")}});
}

// The inverse of CpuItems: width codes 0, 1 and others map to items 2, 1 and 0, and big-endian
// adds 3. Width code 1 with big-endian gives 4, "16bit-Bus  Big". A station without a CPU part
// gives 0.
int Hard::Hard_CPU_ListIndex(int station) {
    if (station < 1 || station > 3) return 0;
    const Network& net = Sim().net;
    int index = 0;
    switch (net.CpuBusWidth[station]) {
    case 0: index = 2; break;
    case 1: index = 1; break;
    default: index = 0; break;
    }
    if (net.CpuBigEndian[station]) index += 3;
    return index;
}

QString Hard::Hard_Hex2(int v) {
    // QString::number writes no leading zero, so values up to 15 get one below: 10 becomes "0A".
    const QString hex = QString::number(v & 0xFF, 16).toUpper();
    return v > 15 ? hex : QStringLiteral("0") + hex;
}

// ---- The full redraw ------------------------------------------------------------

void Hard::Hard_Boad_Paint() {
    // Copies the whole state to the parts and changes nothing but the direction mask, which
    // Hard_B4_PIO_MASK derives again. It can run at any time after Load.
    SimState& s = Sim();
    Network& net = s.net;
    // The titles are part of the background image, so a change of font sizes calls for a new
    // image.
    if (std::memcmp(backgroundSizes_, s.FontSizes, sizeof backgroundSizes_) != 0) BuildBackground();

    // 5. The noise caption.
    NoizeLabel->Relabel({Text{1, 0, QStringLiteral("Noise")}, Text{1, 13, QStringLiteral("Simulate")}});
    // 7. Plugs and terminators.
    for (int j = 0; j < 6; ++j) Plug[j]->Put(Pic(PicSet::BA_P, net.JackPlugged[j] ? 1 : 0));

    // 8. The memory-mode boards; 10. their labels.
    for (int n = 1; n <= 3; ++n) {
        // Digits and list treat an out-of-range byte differently: 45H shows as 05 on the switches,
        // since only six bits are drawn, but leaves the list without a selection.
        ShowDigits(B_SAH[n], B_SAL[n], net.SaSwitch[n]);
        Select(SelSA[n], net.SaSwitch[n]);
        ShowDigits(B_OWNH[n], B_OWNL[n], net.OwnSwitch[n]);
        Select(SelOWN[n], net.OwnSwitch[n]);
        Show(B_BPS[n], BpsLook, net.BpsSwitch[n] & 3);
        Select(SelBPS[n], net.BpsSwitch[n]);
        Select(SelCPU[n], Hard_CPU_ListIndex(n));
        Hard_B_PO_LED(n);
        Hard_B_INT_SET(n);
        Show(B_MON[n], MonLook, net.LedMON[n] ? 1 : 0);
        Show(B_LCARE[n], LcareLook, net.LedLCARE[n] ? 2 : 0);
        Show(B_MCARE[n], McareLook, net.LedMCARE[n] ? 1 : 0);
        Show(B_PING[n], PingLook, net.LedPING[n] ? 1 : 0);
    }
    // 9. The IO board.
    ShowDigits(B_SAH[4], B_SAL[4], net.SaSwitch[4]);
    Select(SelSA[4], net.SaSwitch[4]);
    Show(B_BPS[4], BpsLook, net.BpsSwitch[4] & 3);
    Select(SelBPS[4], net.BpsSwitch[4]);
    Show(B_MON[4], MonLook, net.LedMON[4] ? 1 : 0);
    Show(B_PING[4], PingLook, net.LedPING[4] ? 1 : 0);
    Show(B4_DONA, DonaLook, net.LedDONA ? 1 : 0);
    ShowDigits(B4_DOSAH, B4_DOSAL, net.DoSaSwitch);
    Select(SelDOSA, net.DoSaSwitch);
    // Bit 0 of IoInput[5] is DOHL; the bits above it hold the DOSA address, as SelDOSA_Click packs
    // them.
    Show(B4_DOHL, DohlLook, net.IoInput[5] & 1);
    Show(B4_LFS, LfsLook, (net.IoInput[4] >> 7) & 1);
    Show(B4_CLRH, ClrhLook, net.ClrhSwitch ? 1 : 0);
    Show(B4_CLRL, ClrlLook, net.ClrlSwitch ? 1 : 0);
    for (int j = 0; j < 8; ++j) INV[j]->Put(Pic(PicSet::BA_PI, (net.IoInput[6] & Hard_Bit_Mask(j)) ? 1 : 0));
    Show(B4_IOSWAP, IoswapLook, (net.IoInput[4] >> 3) & 1);
    Show(B4_IOS, IosLook, net.IoInput[4] & 7);
    // Draws the pins too, by way of the network, so they are not handled separately here.
    Hard_B4_PIO_MASK();
    // 10. Labels of the parts whose pictures never change.
    Hard_Label_Paint();
    // 12, 13. The pin field and the inversion field.
    {
        QVector<Text> texts{Text{40, 0, QStringLiteral("PIO-Pin Signal")}};
        for (int n = 31; n >= 0; --n) {
            const int k = n >= 16 ? 31 - n : 15 - n;
            // The same grid as the pins in Load, starting 4 px further left, with 3 px extra for
            // one-digit numbers. Pin 9 has k = 6, so x = 4 + 72 + 32 + 3 = 111.
            const int x = 4 + 72 * (k / 4) + 16 * (k % 4) + (n <= 9 ? 3 : 0);
            texts.push_back(Text{x, n >= 16 ? 50 : 97, QStringLiteral(" %1").arg(n), 1});
        }
        PioBase->Relabel(texts);
        // The frame leaves its top edge open from x = 30 to 130, where the caption stands.
        PioBase->setLines({QLine(30, 4, 0, 4), QLine(0, 4, 0, 112), QLine(0, 112, 294, 112), QLine(294, 112, 294, 4),
                           QLine(294, 4, 130, 4)});
        QVector<Text> inv{Text{20, 0, QStringLiteral("Pin Signal INVert")}};
        for (int d = 7; d >= 0; --d) inv.push_back(Text{125 - 16 * d, 50, QString::number(d), 1});
        InvBase->Relabel(inv);
        InvBase->setLines({QLine(10, 4, 0, 4), QLine(0, 4, 0, 64), QLine(0, 64, 144, 64), QLine(144, 64, 144, 4),
                           QLine(144, 4, 127, 4)});
    }
    // 14. The option's tick.
    JunctionH->setChecked(s.DefSetBuf.JunctionH == -1);
}

// Repeats the texts and positions given in Load, so a label moved there has to be moved here as
// well, or the next full redraw puts it back.
void Hard::Hard_Label_Paint() {
    for (int n = 1; n <= 3; ++n) {
        B_STB[n]->Relabel({Text{20, 0, QStringLiteral("STB")}});
        B_CPU[n]->Relabel({Text{9, 15, QStringLiteral("User")}, Text{15, 33, QStringLiteral("CPU")}});
        B_PO[n]->Relabel({Text{4, 16, QStringLiteral("Po3 Po2 Po1 Po0")}});
        B_OWN[n]->Relabel({Text{3, 13, QStringLiteral("OWN")}});
    }
    for (int n = 1; n <= 4; ++n) {
        B_RWT[n]->Relabel({Text{0, 0, QStringLiteral("  PTR")}});
        B_TRX[n]->Relabel({Text{6, 0, QStringLiteral("TRX")}});
        B_FCHK[n]->Relabel({Text{20, 0, QStringLiteral("f-check")}});
        B_RESET[n]->Relabel({ResetLook.label});
        B_ZRT57[n]->Relabel({Text{10, 23, QStringLiteral("ZRT57")}});
        B_SA[n]->Relabel({Text{5, 15, QStringLiteral("SA.")}});
    }
    // Boards 1 and 4 always end the chain; boards 2 and 3 by the cable.
    B_Rt[1]->Put(Pic(PicSet::BA_RT, 1), {Text{3, 24, QStringLiteral("Rt")}});
    B_Rt[4]->Put(Pic(PicSet::BA_RT, 1), {Text{3, 24, QStringLiteral("Rt")}});
    Hard_B2_Rt_SET();
    Hard_B3_Rt_SET();
    B4_STB1->Relabel({Text{0, 20, QStringLiteral("STB1")}});
    B4_STB2->Relabel({Text{0, 20, QStringLiteral("STB2")}});
    B4_DOSA->Relabel({Text{13, 1, QStringLiteral("DOSA")}});
}

// ---- The switch-editing protocol ------------------------------------------------

void Hard::OpenList(PartBox* part, QComboBox* list, int preselect) {
    // A list that is already open keeps the selection it has.
    if (!list->isHidden()) return;
    // A preselect of -1 keeps the last selection. Any other value brings the list in line with the
    // switch, or clears it when the value is not in the list.
    if (preselect >= 0) Select(list, preselect);
    list->show();
    // B_INT is raised after its creation, and an opened list must lie above such parts.
    list->raise();
    // While the list is open, a single click on the part closes it, and the cursor says so.
    SetPointer(part, Pointer::Click);
}

void Hard::CloseList(PartBox* part, QComboBox* list) {
    // A click on a part whose list is closed ends here, so its cursor stays at double-click.
    if (list->isHidden()) return;
    list->hide();
    SetPointer(part, Pointer::DblClick);
}

// Gate for the list handlers: a choice that arrives while the form is not shown must not change
// the network.
bool Hard::ChoiceActs() const { return isFormShown(); }

void Hard::B_SA_Click(int n) {
    if (n >= 1 && n <= 4) CloseList(B_SA[n], SelSA[n]);
}

void Hard::B_SA_DblClick(int n) {
    // The SA list opens on whatever it showed last.
    if (n >= 1 && n <= 4) OpenList(B_SA[n], SelSA[n], -1);
}

void Hard::SelSA_Click(int n) {
    if (n < 1 || n > 4 || !ChoiceActs()) return;
    const int v = SelSA[n]->currentIndex();
    if (v < 0) return;
    Network& net = Sim().net;
    // The item's index is the address itself, 0 to 63, so it fits the byte and the six bits that
    // ShowDigits draws.
    net.SaSwitch[n] = static_cast<Byte>(v);
    ShowDigits(B_SAH[n], B_SAL[n], v);
    B_SA[n]->Relabel({Text{5, 15, QStringLiteral("SA.")}});
    CloseList(B_SA[n], SelSA[n]);
}

void Hard::B_OWN_Click(int n) {
    if (n >= 1 && n <= 3) CloseList(B_OWN[n], SelOWN[n]);
}

void Hard::B_OWN_DblClick(int n) {
    // Unlike the SA list, this one is set to the current switch value each time it opens.
    if (n >= 1 && n <= 3) OpenList(B_OWN[n], SelOWN[n], Sim().net.OwnSwitch[n]);
}

void Hard::SelOWN_Click(int n) {
    if (n < 1 || n > 3 || !ChoiceActs()) return;
    const int v = SelOWN[n]->currentIndex();
    if (v < 0) return;
    Sim().net.OwnSwitch[n] = static_cast<Byte>(v);
    ShowDigits(B_OWNH[n], B_OWNL[n], v);
    B_OWN[n]->Relabel({Text{3, 13, QStringLiteral("OWN")}});
    CloseList(B_OWN[n], SelOWN[n]);
}

void Hard::B_BPS_Click(int n) {
    if (n >= 1 && n <= 4) CloseList(B_BPS[n], SelBPS[n]);
}

void Hard::B_BPS_DblClick(int n) {
    if (n >= 1 && n <= 4) OpenList(B_BPS[n], SelBPS[n], Sim().net.BpsSwitch[n]);
}

void Hard::SelBPS_Click(int n) {
    if (n < 1 || n > 4 || !ChoiceActs()) return;
    const int v = SelBPS[n]->currentIndex();
    if (v < 0) return;
    Sim().net.BpsSwitch[n] = static_cast<Byte>(v);
    Show(B_BPS[n], BpsLook, v & 3);
    CloseList(B_BPS[n], SelBPS[n]);
}

void Hard::B_CPU_Click(int n) {
    if (n >= 1 && n <= 3) CloseList(B_CPU[n], SelCPU[n]);
}

void Hard::B_CPU_DblClick(int n) {
    if (n >= 1 && n <= 3) OpenList(B_CPU[n], SelCPU[n], Hard_CPU_ListIndex(n));
}

namespace {

// The CPU list's items: bus width code and byte order.
struct CpuItem {
    // Code stored in CpuBusWidth: 0 for 8 bits, 1 for 16 and 2 for 32.
    Byte width;
    // VbTrue for big-endian byte order.
    Flag big;
};
// In the order of the CPU list's items. Hard_CPU_ListIndex must map each entry back to its own
// index, or the list would show a different choice from the one made.
constexpr CpuItem CpuItems[6] = {{2, VbFalse}, {1, VbFalse}, {0, VbFalse}, {2, VbTrue}, {1, VbTrue}, {0, VbTrue}};

}  // namespace

void Hard::SelCPU_Click(int n) {
    if (n < 1 || n > 3 || !ChoiceActs()) return;
    const int item = SelCPU[n]->currentIndex();
    if (item < 0 || item > 5) return;
    SimState& s = Sim();
    Network& net = s.net;
    // Read before the network is changed, since the test for a change below compares against it.
    const int old = Hard_CPU_ListIndex(n);
    net.CpuBusWidth[n] = CpuItems[item].width;
    net.CpuBigEndian[n] = CpuItems[item].big;
    // The access width follows the new bus width, and it has to be set before the open windows are
    // set up again.
    net.AccessWidth[n] = net.CpuBusWidth[n];
    // Memory and mail windows of this board are set up again after the change. The flag and the
    // pointer are both tested, as a window may be marked without existing or exist without being
    // open.
    for (int w = 0; w < 2; ++w)
        if (s.GmWinOpen[n][w] && s.GmWin[n][w]) s.GmWin[n][w]->Form_Setup();
    for (int b = 0; b < 3; ++b)
        if (s.MailWinOpen[n][b] && s.MailWin[n][b]) s.MailWin[n][b]->Form_Setup();
    CloseList(B_CPU[n], SelCPU[n]);
    // The diagram numbers the choices differently from the list: a 16-bit big-endian bus is 1 + 4
    // = 5 here but item 4 there.
    MemoKairo::KairoSel = static_cast<Integer>(net.CpuBusWidth[n] + (net.CpuBigEndian[n] ? 4 : 0));
    const bool changed = Hard_CPU_ListIndex(n) != old;
    // An open diagram is called up again even when the same item was chosen; a closed one opens
    // only on a real change with the option ticked.
    if ((changed && s.DefSetBuf.JunctionH) || s.MemoKairoOpen) {
        Integer index = static_cast<Integer>(n);
        Hard_B_ZRT57_DblClick(index);
    }
}

// ---- RESET, cable, noise, the option -------------------------------------------------

void Hard::B_RESET_DblClick(int n) {
    if (n < 1 || n > 4) return;
    SimState& s = Sim();
    // In run modes 1 and 3 the press is refused with a notice, before anything is held, so there
    // is nothing to release afterwards.
    if (s.RunMode == 1 || s.RunMode == 3) {
        JustMsg_Notice(U("このシュミレーターＳＴＯＰ中には受け付けません"));
        return;
    }
    // The hold lasts until B_RESET_MouseUp clears it, while the station reset itself is called
    // once per press.
    s.net.ResetHeld[n] = VbTrue;
    s.net.LSI_Station_Reset(n);
    Show(B_RESET[n], ResetLook, 1);
    WatchHolds();
}

void Hard::B_RESET_MouseUp(int n) {
    if (n < 1 || n > 4) return;
    Network& net = Sim().net;
    // Ordinary clicks send a release as well, and ReleaseHolds may have been here first; without a
    // hold there is nothing to undo.
    if (!net.ResetHeld[n]) return;
    net.ResetHeld[n] = VbFalse;
    Show(B_RESET[n], ResetLook, 0);
}

void Hard::Connector_DblClick(int k) {
    if (k < 0 || k > 5) return;
    Flag& plugged = Sim().net.JackPlugged[k];
    plugged = plugged == VbTrue ? VbFalse : VbTrue;
    Plug[k]->Put(Pic(PicSet::BA_P, plugged ? 1 : 0));
    // Connectors 0 to 3 concern board 2 and 2 to 5 concern board 3, so the cable between those
    // boards, 2 and 3, updates both terminators.
    if (k <= 3) Hard_B2_Rt_SET();
    if (k >= 2) Hard_B3_Rt_SET();
}

void Hard::NOIZE_MouseDown() {
    Network& net = Sim().net;
    // The release clears NoiseHeld only; NoiseBurst stays set as far as the panel is concerned, so
    // even a short press leaves its mark for the network.
    net.NoiseHeld = VbTrue;
    net.NoiseBurst = VbTrue;
    NOIZE->Put(Pic(PicSet::NOIZEBASE, 1));
    WatchHolds();
}

void Hard::NOIZE_MouseUp() {
    Sim().net.NoiseHeld = VbFalse;
    NOIZE->Put(Pic(PicSet::NOIZEBASE, 0));
}

void Hard::JunctionH_Click() { Sim().DefSetBuf.JunctionH = JunctionH->isChecked() ? VbTrue : VbFalse; }

void Hard::JunctionHS_Click() {
    JunctionH->setChecked(!JunctionH->isChecked());
    // setChecked sends no clicked signal, so the handler is called by hand to store the new
    // option.
    JunctionH_Click();
}

// While a RESET or the noise button is held, the panel watches the whole
// program for the moment the button's release can no longer reach it.
void Hard::WatchHolds() {
    // RESET and noise share one filter. The flag keeps it from being installed twice and matches
    // its removal in ReleaseHolds.
    if (watchingHolds_) return;
    watchingHolds_ = true;
    qApp->installEventFilter(this);
}

void Hard::ReleaseHolds() {
    if (watchingHolds_) {
        watchingHolds_ = false;
        qApp->removeEventFilter(this);
    }
    Network& net = Sim().net;
    // Ends every hold, not just the latest. The release methods do the work, so state and picture
    // change together.
    for (int n = 1; n <= 4; ++n)
        if (net.ResetHeld[n]) B_RESET_MouseUp(n);
    // The picture is tested too, so a button still drawn as pressed is put back even when
    // NoiseHeld has already been cleared.
    if (net.NoiseHeld || NOIZE->picture() != Pic(PicSet::NOIZEBASE, 0)) NOIZE_MouseUp();
}

bool Hard::eventFilter(QObject* watched, QEvent* event) {
    if (watchingHolds_) {
        // A release anywhere in the program, a modal window opening or a loss of focus ends the
        // holds. The event type alone counts, so letting go of another mouse button does so as
        // well.
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            ReleaseHolds();
            break;
        default: break;
        }
    }
    // The event is passed on, so the button still gets its own release afterwards. That second
    // call finds ResetHeld cleared and returns, or repeats the noise release without effect.
    return MdiForm::eventFilter(watched, event);
}

// ---- The IO board -------------------------------------------------------------------

void Hard::B4_DOSA_Click() { CloseList(B4_DOSA, SelDOSA); }

void Hard::B4_DOSA_DblClick() { OpenList(B4_DOSA, SelDOSA, Sim().net.DoSaSwitch); }

void Hard::SelDOSA_Click() {
    if (!ChoiceActs()) return;
    const int v = SelDOSA->currentIndex();
    if (v < 0) return;
    Network& net = Sim().net;
    net.DoSaSwitch = static_cast<Byte>(v);
    // Packs the address above the DOHL bit, which is kept: address 2AH with DOHL on gives 54H + 1
    // = 55H. DoSaSwitch holds the plain address and must change together with this byte.
    net.IoInput[5] = static_cast<Byte>((v * 2) | (net.IoInput[5] & 1));
    B4_DOSA->Relabel({Text{13, 1, QStringLiteral("DOSA")}});
    ShowDigits(B4_DOSAH, B4_DOSAL, v);
    CloseList(B4_DOSA, SelDOSA);
}

void Hard::B4_DOHL_Click() {
    Network& net = Sim().net;
    // Flips bit 0 only, leaving the DOSA address in the upper bits alone.
    net.IoInput[5] ^= 1;
    Show(B4_DOHL, DohlLook, net.IoInput[5] & 1);
}

void Hard::B4_LFS_DblClick() {
    Network& net = Sim().net;
    net.LfsSwitch = net.LfsSwitch ? VbFalse : VbTrue;
    Show(B4_LFS, LfsLook, net.LfsSwitch ? 1 : 0);
}

void Hard::ClrSwitch_Click(bool high) {
    Network& net = Sim().net;
    Flag& sw = high ? net.ClrhSwitch : net.ClrlSwitch;
    PartBox* part = high ? B4_CLRH : B4_CLRL;
    sw = sw ? VbFalse : VbTrue;
    // Only switching on clears outputs, and only while the DONA lamp is dark. Switching off does
    // not bring the old outputs back.
    if (sw && !net.LedDONA) {
        // Outputs 16-31 (CLRH) or 0-15 (CLRL) cleared while nothing arrives.
        net.PioOut[high ? 2 : 0] = net.PioOut[high ? 3 : 1] = 0;
        net.Hard_B4_PIO_CHANGE();
    }
    Show(part, high ? ClrhLook : ClrlLook, sw ? 1 : 0);
}

void Hard::B4_CLRH_Click() { ClrSwitch_Click(true); }

void Hard::B4_CLRL_Click() { ClrSwitch_Click(false); }

void Hard::B4_IOS_Click() { CloseList(B4_IOS, SelIOS); }

void Hard::B4_IOS_DblClick() { OpenList(B4_IOS, SelIOS, Sim().net.IoInput[4] & 7); }

void Hard::OpenDiagramOnChange(bool changed, int board) {
    const SimState& s = Sim();
    // The same rule as for the CPU diagram: an open one is called up again in any case, a closed
    // one opens only after a change with the option ticked.
    if ((changed && s.DefSetBuf.JunctionH) || s.IoKairoOpen) {
        Integer index = static_cast<Integer>(board);
        Hard_B_ZRT57_DblClick(index);
    }
}

void Hard::SelIOS_Click() {
    if (!ChoiceActs()) return;
    const int ios = SelIOS->currentIndex();
    if (ios < 0 || ios > 7) return;
    Network& net = Sim().net;
    const Byte old = net.IoInput[4];
    // The mask 88H keeps bit 7 and the IOSWAP bit 3 and replaces the low three bits: 8DH with item
    // 2 becomes 8AH.
    net.IoInput[4] = static_cast<Byte>((old & 0x88) | ios);
    Show(B4_IOS, IosLook, ios);
    // Must follow the write to IoInput[4], since the pin directions are derived from it.
    Hard_B4_PIO_MASK();
    CloseList(B4_IOS, SelIOS);
    OpenDiagramOnChange(net.IoInput[4] != old, 4);
}

void Hard::B4_IOSWAP_DblClick() {
    Network& net = Sim().net;
    const Byte old = net.IoInput[4];
    // Flipping a bit makes the byte differ from old every time, so with the option ticked each
    // double-click opens the diagram.
    net.IoInput[4] ^= 0x08;
    Show(B4_IOSWAP, IoswapLook, (net.IoInput[4] >> 3) & 1);
    Hard_B4_PIO_MASK();
    OpenDiagramOnChange(net.IoInput[4] != old, 4);
}

void Hard::INV_Click(int j) {
    if (j < 0 || j > 7) return;
    Network& net = Sim().net;
    net.IoInput[6] ^= Hard_Bit_Mask(j);
    const bool on = net.IoInput[6] & Hard_Bit_Mask(j);
    // One switch inverts four pins: j / 2 picks the byte, and even or odd the lower or upper half.
    // Switch 5 sets F0H in byte 2, which is pins 20 to 23.
    const Byte nibble = (j % 2 == 0) ? 0x0F : 0xF0;
    Byte& inv = net.InvMask[j / 2];
    inv = static_cast<Byte>(on ? (inv | nibble) : (inv & ~nibble));
    INV[j]->Put(Pic(PicSet::BA_PI, on ? 1 : 0));
    net.Hard_B4_PIO_CHANGE();
}

void Hard::PIO_Click(int p) {
    if (p < 0 || p > 31) return;
    Network& net = Sim().net;
    const int k = p / 8;
    const Byte m = Hard_Bit_Mask(p % 8);
    // An output pin's click changes nothing; either way the IO inputs are
    // recomputed (the pins whose state did not change are not repainted).
    if (!(net.PioOutMask[k] & m)) net.PiSwitch[k] ^= m;
    net.Hard_B4_PIO_CHANGE();
}

Hard& HardForm() {
    // The pointer is filled only after the constructor returns. Nothing in the constructor may
    // therefore call HardForm, directly or through the core's link, or it would start building
    // another panel.
    if (!g_hard) g_hard = new Hard;
    return *g_hard;
}

PanelPort& HardPanelPort() {
    // One link serves the whole program. It can be handed out before there is a panel, because it
    // looks for one only when called.
    static PanelLink link;
    return link;
}

void Hard_B_ZRT57_DblClick(Integer& Index) { HardForm().B_ZRT57_DblClick(Index); }

}  // namespace ovr

/*
 * Runs the editor's main window, a tool bar of switches, labels and a lamp above an MDI area that
 * holds the child windows. The constructor builds the widgets; Form_Load then lays them out, opens
 * the board and starts a timer, which reads the station settings from the board and refreshes the
 * child windows that are open. The switches for single windows go through OpenChild, which creates
 * a window or finds the existing one. Open flags, switch colours and station numbers live in the
 * shared state behind Ovb(). On closing, the timers stop before the board handle goes.
 */
#include "OvbBase.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "Cursors.h"
#include "Fonts.h"
#include "MdiForm.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"
#include "OvbPciBoard.h"
#include "OvbRlockComment.h"
#include "RegHint.h"
#include "VbColor.h"

namespace ovb {

namespace {

// Values of the form 0x800000nn are Windows system colour numbers (6 window frame, 7 menu text, 8
// window text, 14 highlight text); the plain values below them are fixed colours.
constexpr std::uint32_t WindowFrame = 0x80000006;
constexpr std::uint32_t MenuText = 0x80000007;
constexpr std::uint32_t WindowText = 0x80000008;
constexpr std::uint32_t HighlightText = 0x8000000E;
constexpr std::uint32_t RegHintClosed = 0xC0FFFF;
constexpr std::uint32_t RegHintShown = 0x90CFCF;
constexpr std::uint32_t ResetBack = 0xFF8080;
constexpr std::uint32_t VersionBack = 0x808080;
constexpr std::uint32_t LampGreen = 0xFF00;
constexpr int ToolBarHeightTw = 735;

// Looks the frame up on each call instead of keeping a pointer, so MdiForm gets null, not a dead
// area, once the destructor has cleared Ovb().frame.
QMdiArea* EditorArea() {
    OvbBase* f = Ovb().frame;
    return f ? f->mdiArea() : nullptr;
}

// Changes one role in a copy of the widget's own palette, so a background set earlier, like the
// lamp's, survives.
void SetTextColour(QWidget* w, std::uint32_t colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ovr::VbColor(colour));
    w->setPalette(pal);
}

}  // namespace

// Pads to two places, 7 giving " 7" and 12 giving "12", so the station labels keep their length
// over 0..63.
QString OvbBase_Dec_Text(Byte value) {
    return (value < 10 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

// The mask keeps every bit but n: n = 3 gives 0xF7. An n outside 0..7 gets the mask of bit 0, so
// callers reduce a station number with % 8 first.
Byte OvbBase_Bit_Mask(int n) {
    static const Byte masks[8] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
    return n >= 0 && n < 8 ? masks[n] : 0xFE;
}

// For callers that have no frame at hand; without a frame it does nothing. Inside OvbBase the same
// name finds the member function instead.
void OvbBase_MainSwArea_Paint() {
    if (OvbBase* f = Ovb().frame) f->OvbBase_MainSwArea_Paint();
}

// ---- OvbSwitch ---------------------------------------------------------------------

OvbSwitch::OvbSwitch(QWidget* parent) : ovr::SwBox(parent) { setCursor(ovr::ClickCursor()); }

// The comparison has to come before the base call, while backColor() still gives the old colour.
// Setting the same colour again keeps the recorded texts.
void OvbSwitch::setBackColor(std::uint32_t colour) {
    if (colour != backColor()) printed_.clear();
    ovr::SwBox::setBackColor(colour);
}

// Keeps the unscaled numbers because OvbBase_MainSwArea_Layout computes from them. A switch moved
// by plain setGeometry would leave them stale and misplace its neighbours at the next layout.
void OvbSwitch::setGeometryTw(int left, int top, int width, int height) {
    leftTw_ = left;
    topTw_ = top;
    widthTw_ = width;
    heightTw_ = height;
    setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void OvbSwitch::Cls() {
    printed_.clear();
    ovr::SwBox::Cls();
}

// Records the text at its unscaled position and draws it at the scaled one. The record grows with
// each call until Cls or a change of colour empties it.
void OvbSwitch::Print(int x, int y, const QString& text) {
    printed_.push_back({x, y, text});
    ovr::SwBox::Print(Px(x), Px(y), text);
}

// Takes two opposite corners, not a corner and a size. The outline is not part of printed_.
void OvbSwitch::Box(int x1, int y1, int x2, int y2) {
    setOutline(QRect(QPoint(Px(x1), Px(y1)), QPoint(Px(x2), Px(y2))));
}

// ---- Construction ---------------------------------------------------------------------

OvbBase::OvbBase(QWidget* parent) : QMainWindow(parent) {
    // Comes before BuildToolBar, which asks for its fonts by name.
    ovr::RegisterFontSubstitutions();
    setWindowTitle(QString::fromUtf8(" 　　Durovaru ｆｏｒ Ｗｉｎ"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mainSwArea_ = new QWidget(central);
    mainSwArea_->setObjectName(QStringLiteral("MainSwArea"));
    mainSwArea_->setAutoFillBackground(true);
    mainSwArea_->setFixedHeight(Px(ToolBarHeightTw));
    QPalette pal = mainSwArea_->palette();
    pal.setColor(QPalette::Window, ovr::VbColor(MenuText));
    pal.setColor(QPalette::WindowText, ovr::VbColor(WindowText));
    mainSwArea_->setPalette(pal);
    // Stays disabled until the last step of Form_Load, so no switch can reach the board before it
    // is open. Timer1_Timer also checks this state before it reads the station settings.
    mainSwArea_->setEnabled(false);
    mdi_ = new QMdiArea(central);
    mdi_->setBackground(ovr::VbColor(WindowFrame));
    layout->addWidget(mainSwArea_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    BuildToolBar();

    // Sets the period only, 20 polls a second; Form_Load starts the timer once the board is open.
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &OvbBase::Timer1_Timer);

    // Registered after BuildToolBar because a repaint through Ovb().frame uses all the switches.
    Ovb().frame = this;
    ovr::MdiForm::setAreaSource(EditorArea);
}

OvbBase::~OvbBase() {
    Timer1.stop();
    // Cleared before the children are disposed of, so a repaint or area lookup they cause finds no
    // frame. The test leaves another frame's registration alone.
    if (Ovb().frame == this) Ovb().frame = nullptr;
    // The child windows leave the area through their own disposal, so none
    // is torn down while it still watches its sub-window.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* form = qobject_cast<ovr::MdiForm*>(sub->widget())) form->dispose();
}

void OvbBase::Place(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(Px(leftTw), Px(topTw), Px(widthTw), Px(heightTw));
}

// Gives the widgets their first positions. Form_Load later replaces the switch widths and most
// left edges with measured ones, but the left edge of WinSW[0] stays as the anchor for the rest.
void OvbBase::BuildToolBar() {
    QWidget* bar = mainSwArea_;
    // The MON lamp and its caption above it.
    MonLED = new QLabel(bar);
    // A child label does not paint its palette's Window colour unless it fills its own background.
    MonLED->setAutoFillBackground(true);
    {
        QPalette pal = MonLED->palette();
        pal.setColor(QPalette::Window, ovr::VbColor(LampGreen));
        MonLED->setPalette(pal);
    }
    Place(MonLED, 120, 0, 855, 735);
    MonLED->hide();
    MonLEDs = new QLabel(QStringLiteral("MON"), bar);
    MonLEDs->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MonLEDs->setFont(ovr::VbFont(ovr::MsGothic, 12, true));
    Place(MonLEDs, 360, 240, 375, 255);
    SetMonText(HighlightText);

    const QString winTip = QString::fromUtf8(" ZER５７内部の表示と制御ができます ");
    // Switch 0 is the strip across the top, 1 to 4 sit in a row beneath it, and 5 and 6 take the
    // full height; hence 0 and 1 share a left edge.
    static const int winLeft[7] = {1200, 1200, 1920, 2640, 3480, 4320, 4800};
    for (int i = 0; i < 7; ++i) {
        auto* sw = new OvbSwitch(bar);
        sw->setToolTip(winTip);
        if (i == 0) sw->setFont(ovr::VbFont(ovr::MsPGothic, 11.25, true));
        else if (i == 2) sw->setFont(ovr::VbFont(ovr::MsPGothic, 8.25, false));
        else sw->setFont(ovr::VbFont(ovr::MsPGothic, 9, true));
        sw->setBackColor(ovr::VbWindow);
        sw->setForeColor(WindowText);
        if (i == 0) sw->setGeometryTw(winLeft[i], 0, 2985, 375);
        else if (i <= 4) sw->setGeometryTw(winLeft[i], 360, 705, 375);
        else sw->setGeometryTw(winLeft[i], 0, i == 5 ? 705 : 825, 735);
        connect(sw, &OvbSwitch::clicked, this, [this, i] { WinSW_Click(i); });
        WinSW[static_cast<size_t>(i)] = sw;
    }

    auto label = [&](const char* text, double points, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(text), bar);
        l->setFont(ovr::VbFont(ovr::MsGothic, points, true));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTextColour(l, HighlightText);
        Place(l, left, top, width, 255);
        return l;
    };
    BpsDisp = label("  BPS =------", 11.25, 6240, 0, 1935);
    SaDisp = label("MySA. =-------", 11.25, 6120, 240, 2055);
    // Lies over the rows of SaDisp and OwnDisp, so the two sets must not show together;
    // OvbBase_Status_Refresh swaps them.
    GmmDisp = label("Now GMM", 12, 6120, 360, 1815);
    GmmDisp->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    GmmDisp->hide();
    OwnDisp = label("MyOwn.=-------", 11.25, 6120, 480, 2055);

    const QString hintTip = QString::fromUtf8(" レジスタ内部定義を参照できます ");
    RegHintSW = new OvbSwitch(bar);
    RegHintSW->setFont(ovr::VbFont(ovr::MsPGothic, 9.75, true));
    RegHintSW->setBackColor(RegHintClosed);
    RegHintSW->setForeColor(WindowText);
    RegHintSW->setToolTip(hintTip);
    RegHintSW->setGeometryTw(8280, 0, 855, 735);
    connect(RegHintSW, &OvbSwitch::clicked, this, &OvbBase::RegHintSW_Click);

    ResetSW = new OvbSwitch(bar);
    ResetSW->setFont(ovr::VbFont(ovr::MsPGothic, 11.25, true));
    ResetSW->setBackColor(ResetBack);
    ResetSW->setForeColor(WindowText);
    ResetSW->setToolTip(QString::fromUtf8(" 対象のZOZ-ＰＣＩ ボードを ハードウエア・リセット "));
    ResetSW->setCursor(ovr::DblClickCursor());
    ResetSW->setGeometryTw(9480, 0, 855, 735);
    // Wired to the double click, unlike the other switches, so a single click does not reach the
    // reset question.
    connect(ResetSW, &OvbSwitch::doubleClicked, this, &OvbBase::ResetSW_DblClick);

    VersionSW = new OvbSwitch(bar);
    VersionSW->setFont(ovr::VbFont(ovr::MsPGothic, 9.75, true));
    VersionSW->setBackColor(VersionBack);
    VersionSW->setForeColor(HighlightText);
    VersionSW->setToolTip(hintTip);
    VersionSW->setGeometryTw(10800, 0, 855, 735);
    connect(VersionSW, &OvbSwitch::clicked, this, &OvbBase::VersionSW_Click);

    // The caption lies inside the lamp's rectangle, so the filled lamp would cover it if it were
    // stacked below.
    MonLEDs->raise();
}

void OvbBase::SetMonText(std::uint32_t colour) {
    monTextColour_ = colour;
    SetTextColour(MonLEDs, colour);
}

// ---- Start-up ----------------------------------------------------------------------

void OvbBase::Form_Load() {
    OvbState& s = Ovb();
    // 1. Colours.
    s.WinBackColor = 0xFFFFE8;
    // Marks the switch of an open window. It must be set before OpenChild runs, which copies it
    // into WinSWColor.
    OpenColor = 0xBFBFA8;
    for (std::uint32_t& c : s.WinSWColor) c = s.WinBackColor;
    // 2. The tool bar.
    OvbBase_MainSwArea_Layout();
    // Follows the layout because centred texts are placed from the final switch widths.
    OvbBase_MainSwArea_Paint();
    // 3. The splash; start-up goes on when it closes.
    OvbOpningForm().showModal();
    // 4. The board; its fatal cases end the program here.
    OvbPciBoard_Board_Open();
    // 5. The one-time offer to clear the chip memory.
    if (OvbMsgBox_Ask(QString::fromUtf8(" 選択してください "), QString::fromUtf8(ClearQuestion)))
        OvbPciBoard_Memory_Clear();
    // 6. The first windows, whatever the answer.
    OvbBase_BWin_GMPW_Disp();
    OvbBase_BWin_Reg16_Disp();
    // 7. The tool bar on, the labels due, the poll running.
    mainSwArea_->setEnabled(true);
    // 255 cannot come from the masked reads (0..63 for SA and OWN, multiples of 0x40 for BPS, 0 or
    // 0x80 for GMM), so the first poll fills every label and builds MonMask.
    LastSA = LastOWN = LastBPS = LastGMM = 255;
    Timer1.start();
}

void OvbBase::OvbBase_MainSwArea_Layout() {
    // 1.
    OvbSwitch* w0 = WinSW[0];
    // W is the measured caption plus a margin, and the four switches below are fitted to the same
    // width.
    const int W = w0->textWidthTw(QStringLiteral("Global Memory & Register")) + 200;
    const int left0 = w0->leftTw();
    w0->setGeometryTw(left0, w0->topTw(), W, 360);
    // 2.
    const int w1 = static_cast<int>(std::lround(0.25 * W - 20));
    const int w2 = static_cast<int>(std::lround(0.2 * W - 20));
    const int w3 = static_cast<int>(std::lround(0.275 * W - 20));
    // The last switch takes what the other three and the three 20-unit gaps leave, which absorbs
    // rounding. W = 3000 gives 730, 580, 805 and 825, and 730 + 580 + 805 + 825 + 60 = 3000.
    const int w4 = W - w1 - w2 - w3 - 60;
    const int h = WinSW[1]->heightTw();
    WinSW[1]->setGeometryTw(WinSW[1]->leftTw(), 370, w1, h);
    WinSW[2]->setGeometryTw(WinSW[1]->leftTw() + w1 + 20, 370, w2, h);
    WinSW[3]->setGeometryTw(WinSW[2]->leftTw() + w2 + 20, 370, w3, h);
    WinSW[4]->setGeometryTw(left0 + W - w4, 370, w4, h);
    // 3.
    OvbSwitch* s5 = WinSW[5];
    OvbSwitch* s6 = WinSW[6];
    s5->setGeometryTw(left0 + W + 20, s5->topTw(), s5->textWidthTw(QStringLiteral("Send")) + 240, s5->heightTw());
    // Reads the left edge and width just given to s5, so s5 has to be placed first.
    s6->setGeometryTw(s5->leftTw() + s5->widthTw() + 20, s6->topTw(),
                      s6->textWidthTw(QStringLiteral("Receive")) + 140, s6->heightTw());
    // 4. The status labels, one column.
    const int labelLeft = s6->leftTw() + s6->widthTw() + 300;
    // Moves sideways only; y() is already in pixels and must not go through Px again.
    for (QLabel* l : {SaDisp, OwnDisp, BpsDisp, GmmDisp}) l->move(Px(labelLeft), l->y());
    // 5. The other switches.
    const int hintLeft = labelLeft + 2055 + 200;
    RegHintSW->setGeometryTw(hintLeft, 0, RegHintSW->textWidthTw(QStringLiteral("Register")) + 80, 735);
    ResetSW->setGeometryTw(hintLeft + RegHintSW->widthTw() + 400, 0,
                           ResetSW->textWidthTw(QStringLiteral("Reset")) + 260, 735);
    VersionSW->setGeometryTw(ResetSW->leftTw() + ResetSW->widthTw() + 400, 0,
                             VersionSW->textWidthTw(QStringLiteral("Version")) + 80, 735);
}

void OvbBase::OvbBase_MainSwArea_Paint() {
    const OvbState& s = Ovb();
    // Halves the free width: a text 375 wide on a switch 705 wide starts at 165.
    auto centred = [](OvbSwitch* sw, const QString& text, int y) {
        sw->Print(static_cast<int>(std::lround((sw->widthTw() - sw->textWidthTw(text)) / 2.0)), y, text);
    };
    for (int i = 0; i < 7; ++i) {
        WinSW[static_cast<size_t>(i)]->setBackColor(s.WinSWColor[i]);
        // Needed even after setBackColor, which keeps the old texts when the colour is unchanged;
        // without it each repaint would record them again.
        WinSW[static_cast<size_t>(i)]->Cls();
    }
    WinSW[0]->Print(100, 60, QStringLiteral("Global Memory & Register"));
    centred(WinSW[1], QStringLiteral("GMPW"), 90);
    centred(WinSW[2], QStringLiteral("GMSW"), 110);
    centred(WinSW[3], QStringLiteral("Reg.16"), 90);
    centred(WinSW[4], QStringLiteral("Reg.64"), 90);
    WinSW[5]->Print(120, 400, QStringLiteral("Send"));
    centred(WinSW[5], QStringLiteral("Mail"), 120);
    WinSW[6]->Print(70, 400, QStringLiteral("Receive"));
    centred(WinSW[6], QStringLiteral("Mail"), 120);
    RegHintSW->setBackColor(s.RegHintSWColor);
    RegHintSW->Cls();
    centred(RegHintSW, QStringLiteral("Register"), 120);
    centred(RegHintSW, QStringLiteral("Hint"), 390);
    ResetSW->Cls();
    centred(ResetSW, QStringLiteral("Reset"), 230);
    ResetSW->Box(50, 50, ResetSW->widthTw() - 70, 650);
    VersionSW->Cls();
    centred(VersionSW, QStringLiteral("Version"), 230);
}

// ---- The poll ------------------------------------------------------------------------

void OvbBase::Timer1_Timer() {
    const OvbState& s = Ovb();
    // Goes first, so that new station numbers recolour the open memory windows before their own
    // refresh below.
    if (mainSwArea_->isEnabled()) OvbBase_Status_Refresh();
    if (s.GmWinOpen[0]) OvbChild_GM_Refresh(0);
    if (Ovb().GmWinOpen[1]) OvbChild_GM_Refresh(1);
    if (Ovb().Reg16WinOpen) OvbChild_Reg16_Refresh();
    if (Ovb().Reg64WinOpen) OvbChild_Reg64_Refresh();
}

void OvbBase::SetLabelText(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

void OvbBase::OvbBase_Status_Refresh() {
    OvbState& s = Ovb();
    // 1.
    const Byte b = OvbPciBoard_Read_Byte(OvbBoardMap::BcrLow);
    // One byte carries two fields: 0xC5 gives station 5 and speed bits 0xC0, shown as 12Mbps. The
    // speed bits stay unshifted, as the cases below expect.
    s.StationSA = b & 0x3F;
    const Byte bps = b & 0xC0;
    s.StationOWN = OvbPciBoard_Read_Byte(OvbBoardMap::BcrHigh) & 0x3F;
    // 2, 3.
    bool changed = false;
    if (s.StationSA != LastSA) {
        SetLabelText(SaDisp, QStringLiteral("MySA. =") + OvbPciBoard_Hex2(s.StationSA) + QStringLiteral("H(") +
                                 OvbBase_Dec_Text(s.StationSA) + QStringLiteral(")"));
        LastSA = s.StationSA;
        changed = true;
    }
    if (s.StationOWN != LastOWN) {
        SetLabelText(OwnDisp, QStringLiteral("MyOwn.=") + OvbPciBoard_Hex2(s.StationOWN) + QStringLiteral("H(") +
                                  OvbBase_Dec_Text(s.StationOWN) + QStringLiteral(")"));
        LastOWN = s.StationOWN;
        changed = true;
    }
    // 4.
    if (changed) {
        // The mask depends on both numbers, so it is built once, after both are up to date and
        // before the lamp test uses it.
        OvbBase_MonMask_Build();
        for (int k = 0; k < 2; ++k)
            if (Ovb().GmWinOpen[k]) OvbChild_GmWinReColor(k);
    }
    // 5.
    if (bps != LastBPS) {
        switch (bps) {
        case 0xC0: SetLabelText(BpsDisp, QStringLiteral("  BPS =12Mbps")); break;
        case 0x80: SetLabelText(BpsDisp, QStringLiteral("  BPS = 6Mbps")); break;
        case 0x40: SetLabelText(BpsDisp, QStringLiteral("  BPS = 3Mbps")); break;
        // With the mask 0xC0 only 0 is left for this case, the external clock.
        default: SetLabelText(BpsDisp, QStringLiteral("  BPS = EXC  ")); break;
        }
        LastBPS = bps;
    }
    // 6.
    const Byte g = OvbPciBoard_Read_Byte(OvbBoardMap::ScrHigh) & 0x80;
    if (g != LastGMM) {
        const bool gmm = g != 0;
        // Set before the recolouring, so the shared state already holds the new mode when the
        // windows are redrawn.
        s.GmmMode = vbFlag(gmm);
        GmmDisp->setVisible(gmm);
        SaDisp->setVisible(!gmm);
        OwnDisp->setVisible(!gmm);
        for (int k = 0; k < 2; ++k)
            if (Ovb().GmWinOpen[k]) OvbChild_GmWinReColor(k);
        LastGMM = g;
    }
    // 7. The MON lamp: MFR flags a station outside the own slots.
    bool f = false;
    // Station st is bit st % 8 of byte st / 8, in MFR and MonMask alike; one surviving bit is
    // enough to light the lamp.
    for (int i = 0; i < 8; ++i)
        if (OvbPciBoard_Read_Byte(OvbBoardMap::MFR + i) & MonMask[i]) f = true;
    // The label's own hidden flag serves as the lamp's state, so it is touched only on a change.
    // isVisible() would not do, as it is also false while a parent is not shown.
    if (MonLED->isHidden() && f) {
        MonLED->show();
        SetMonText(WindowText);
    } else if (!MonLED->isHidden() && !f) {
        MonLED->hide();
        SetMonText(HighlightText);
    }
}

void OvbBase::OvbBase_MonMask_Build() {
    const OvbState& s = Ovb();
    // Starts with all stations watched, then clears the own ones. SA = 5 with OWN = 4 covers
    // stations 5 to 8, leaving 0x1F in byte 0 and 0xFE in byte 1.
    for (Byte& m : MonMask) m = 0xFF;
    const int first = s.StationSA;
    // An OWN of 0 still counts as one station, so the station's own bit never lights the lamp.
    int last = first + (s.StationOWN == 0 ? 0 : s.StationOWN - 1);
    // SA = 60 with OWN = 10 would run to 69, and 69 / 8 = 8 lies past the last mask byte.
    if (last > 63) last = 63;
    for (int st = first; st <= last; ++st) MonMask[st / 8] &= OvbBase_Bit_Mask(st % 8);
}

// ---- Window switches -------------------------------------------------------------------

Flag* OvbBase::OpenFlag(ChildKind kind) {
    // Returns a pointer into the shared state, so the caller can set the flag as well as read it.
    // A new kind needs a case here, because the callers dereference the result without a null
    // check.
    OvbState& s = Ovb();
    switch (kind) {
    case ChildKind::GmPrimary: return &s.GmWinOpen[0];
    case ChildKind::GmSecondary: return &s.GmWinOpen[1];
    case ChildKind::Reg16: return &s.Reg16WinOpen;
    case ChildKind::Reg64: return &s.Reg64WinOpen;
    case ChildKind::MailSend: return &s.MailWinOpen[0];
    case ChildKind::MailRecv0: return &s.MailWinOpen[1];
    case ChildKind::MailRecv1: return &s.MailWinOpen[2];
    }
    return nullptr;
}

// Opens at most one window per kind: with the flag set, the existing window is looked up and
// neither moved nor shown again. The position is given top first, then left.
void OvbBase::OpenChild(ChildKind kind, int sw, int topTw, int leftTw, bool focus) {
    Flag* flag = OpenFlag(kind);
    ovr::MdiForm* w = nullptr;
    if (!*flag) {
        Ovb().WinSWColor[sw] = OpenColor;
        OvbBase_MainSwArea_Paint();
        const bool mail = kind == ChildKind::MailSend || kind == ChildKind::MailRecv0 || kind == ChildKind::MailRecv1;
        // Set before the window is created, so the flag already holds during its construction. The
        // flags of the mail kinds are not set here.
        if (!mail) *flag = VbTrue;
        w = OvbChild_Create(kind);
        if (w) {
            w->setTopLeft(Px(topTw), Px(leftTw));
            w->showForm();
        }
    } else {
        w = OvbChild_Window(kind);
    }
    if (focus && w) w->focusForm();
}

void OvbBase::WinSW_Click(int Index) {
    switch (Index) {
    case 0: OvbBase_BWin_All_Disp(); break;
    case 1: OvbBase_BWin_GMPW_Disp(); break;
    case 2: OvbBase_BWin_GMSW_Disp(); break;
    case 3: OvbBase_BWin_Reg16_Disp(); break;
    case 4: OvbBase_BWin_Reg64_Disp(); break;
    case 5: OvbBase_BWin_SendMail_Disp(); break;
    case 6: OvbBase_BWin_RecvMail_Disp(); break;
    default: break;
    }
}

void OvbBase::OvbBase_BWin_GMPW_Disp() { OpenChild(ChildKind::GmPrimary, 1, 0, 0); }
void OvbBase::OvbBase_BWin_GMSW_Disp() { OpenChild(ChildKind::GmSecondary, 2, 1000, 8400); }
void OvbBase::OvbBase_BWin_Reg16_Disp() { OpenChild(ChildKind::Reg16, 3, 0, 7070); }
void OvbBase::OvbBase_BWin_Reg64_Disp() { OpenChild(ChildKind::Reg64, 4, 8800, 100); }
void OvbBase::OvbBase_BWin_SendMail_Disp() { OpenChild(ChildKind::MailSend, 5, 1800, 900); }

void OvbBase::OvbBase_BWin_RecvMail_Disp() {
    // Both receive windows share switch 6. MailRecv1 goes through OpenChild whether open or not,
    // while a MailRecv0 that is already open is left alone.
    OpenChild(ChildKind::MailRecv1, 6, 3600, 1800);
    if (!Ovb().MailWinOpen[1]) OpenChild(ChildKind::MailRecv0, 6, 5400, 2700);
}

void OvbBase::OvbBase_BWin_All_Disp() {
    // Each focus call takes over from the one before, so the last kind listed that is open ends
    // with the focus. Closed windows are skipped, not created.
    static const ChildKind order[] = {ChildKind::MailRecv1, ChildKind::MailRecv0, ChildKind::MailSend,
                                      ChildKind::GmSecondary, ChildKind::Reg64, ChildKind::Reg16,
                                      ChildKind::GmPrimary};
    for (ChildKind k : order)
        if (*OpenFlag(k))
            if (ovr::MdiForm* w = OvbChild_Window(k)) w->focusForm();
}

// ---- Register summary, reset, version ----------------------------------------------------

void OvbBase::RegHintSW_Click() {
    RegHint& hint = RegHintForm();
    // A summary that is already showing keeps its tab and position and is just focused.
    if (!hint.isFormShown()) {
        Ovb().RegHintSWColor = RegHintShown;
        OvbBase_MainSwArea_Paint();
        hint.setTab(Ovb().HintTab);
        hint.setTopLeft(0, Px(10560));
        hint.showForm();
    }
    hint.focusForm();
}

void OvbBase::ResetSW_DblClick() {
    if (OvbMsgBox_Ask(QString::fromUtf8(" 選択してください "), QString::fromUtf8(ResetQuestion)))
        OvbPciBoard_Board_Reset();
}

void OvbBase::VersionSW_Click() {
    OvbOpning& splash = OvbOpningForm();
    // Reuses the start-up splash with a five-second timer. The timer has to be started first,
    // because showModal returns only when the splash closes.
    splash.Timer1.setInterval(5000);
    splash.Timer1.start();
    splash.showModal();
}

// ---- Closing ----------------------------------------------------------------------------

void OvbBase::Form_QueryUnload(Integer& Cancel) {
    if (!OvbMsgBox_Ask(QString::fromUtf8(" Revodavi "), QString::fromUtf8(CloseQuestion))) {
        // Any nonzero value makes closeEvent ignore the request; the early return leaves the
        // timers and the board running.
        Cancel = VbTrue;
        return;
    }
    OvbBase_ALL_CLOSE();
}

void OvbBase::OvbBase_ALL_CLOSE() {
    // Nothing may read the board once its handle is closed.
    Timer1.stop();
    // The child windows have timers of their own, which must be stopped before the board is closed
    // just like the poll.
    OvbChild_StopTimers();
    OvbPciBoard_Board_Close();
    OvbRlockComment_System_End();
    OvbWWinGM_System_End();
}

void OvbBase::closeEvent(QCloseEvent* e) {
    Integer cancel = 0;
    // On a yes the board is already closed when this returns, so accepting the event is all that
    // remains.
    Form_QueryUnload(cancel);
    if (cancel) e->ignore();
    else e->accept();
}

}  // namespace ovb

/*
 * Keeps 512 board bytes on screen in a hex and a character pane: a polled refresh compares each
 * byte with GmBuf and redraws those that differ. The constructor builds the controls; Form_Setup
 * then settles WinNo_, which shifts the board offsets, so it has to run before the polling starts.
 * Mouse moves leave the pointed byte in GMPA, and a double-click turns that into a board offset
 * for the modal write dialog. Colours take a path of their own: AreaColor feeds normalColor, which
 * serves both Color_Apply and the red write mark.
 */
#include "OvbGmWin_ORG.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "Beep.h"
#include "Cursors.h"
#include "Fonts.h"
#include "GmPane.h"
#include "GmWindowParts.h"
#include "OvbBase.h"
#include "OvbPciBoard.h"
#include "OvbRlockComment.h"
#include "OvbWWinGM.h"
#include "VbColor.h"

namespace ovb {

namespace {

constexpr std::uint32_t WindowBack = 0x80000004;

QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

}  // namespace

// ---- Construction -----------------------------------------------------------------------

OvbGmWin_ORG::OvbGmWin_ORG(QWidget* parent) : MdiForm(parent) {
    setFixedBorder(true);
    // No minimise button either.
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags((sub->windowFlags() & ~Qt::WindowMinimizeButtonHint) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Without tracking, Qt sends moves only while a button is held, and GMPA would not follow a
    // hovering pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ovr::VbColor(WindowBack));
    setPalette(pal);
    normal_ = ovr::VbColor(ovr::VbButtonText).rgb();
    blue_ = ovr::VbColor(ovr::VbBlue).rgb();
    red_ = ovr::VbColor(ovr::VbRed).rgb();

    auto button = [this](const char* name, const char* caption, const char* tip, QRect tw) {
        auto* b = new QPushButton(ovr::GmWrappedCaption(QString::fromUtf8(caption)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("caption", QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFont(ovr::VbFont(ovr::MsPGothic, 8.25));
        b->setCursor(ovr::ClickCursor());
        // A mouse event that the button ignores would otherwise go on to the window, whose
        // handlers take moves and double-clicks as pointing at a GM byte.
        b->setAttribute(Qt::WA_NoMousePropagation);
        b->setGeometry(PxRect(tw.left(), tw.top(), tw.width(), tw.height()));
        return b;
    };
    ByteSw = button("ByteSw", "   00       Byte", " ８ビット・バイト型表示 ", QRect(120, 120, 675, 495));
    WordSw = button("WordSw", "  0000      Word", " １６ビット・ワード型表示 ", QRect(960, 120, 735, 495));
    DWordSw = button("DWordSw", " 00000000       Double", " ３２ビット・ダブルワード型表示 ",
                     QRect(1920, 120, 975, 495));
    connect(ByteSw, &QPushButton::clicked, this, [this] { ByteSw_Click(); });
    connect(WordSw, &QPushButton::clicked, this, [this] { WordSw_Click(); });
    connect(DWordSw, &QPushButton::clicked, this, [this] { DWordSw_Click(); });

    // The endian switch: a picture area of one colour with one line of text,
    // the focus shown; a double-click of the left button toggles the view.
    StyleSw = new ovr::ViewSwitch(this);
    StyleSw->setObjectName(QStringLiteral("StyleSw"));
    StyleSw->setFont(ovr::VbFont(ovr::MsPGothic, 11.25, true));
    StyleSw->setTextColor(ovr::VbButtonText);
    StyleSw->setFocusFrame(true);
    StyleSw->setLeftButtonOnly(true);
    StyleSw->setToolTip(QString::fromUtf8(" エンディアン型を変えて表示を調整 "));
    StyleSw->setCursor(ovr::DblClickCursor());
    StyleSw->setAttribute(Qt::WA_NoMousePropagation);
    StyleSw->setGeometry(PxRect(3120, 120, 2175, 495));
    connect(StyleSw, &ovr::ViewSwitch::doubleClicked, this, [this] { StyleSw_DblClick(); });

    MyArea = new QCheckBox(QString::fromUtf8("占有領域"), this);
    MyArea->setObjectName(QStringLiteral("MyArea"));
    MyArea->setToolTip(QString::fromUtf8(" 自己エリアの色識別表示 "));
    MyArea->setFont(ovr::VbFont(ovr::MsPGothic, 9.75));
    MyArea->setAttribute(Qt::WA_NoMousePropagation);
    MyArea->setGeometry(PxRect(5640, 240, 1575, 255));
    // The user's click only; the setup ticks the box by code.
    connect(MyArea, &QCheckBox::clicked, this, [this] { MyArea_Click(); });

    // The panes print on a grid of 7 x 13 pixels (105 x 195 twips).
    QFont data = ovr::VbFont(ovr::MsGothic, 0);
    // Tries pixel sizes from the line height downwards and keeps the first whose font height fits
    // in one line; a font that never fits stays at 6 pixels.
    for (int px = ovr::GmPane::LineHeight; px >= 6; --px) {
        data.setPixelSize(px);
        if (QFontMetrics(data).height() <= ovr::GmPane::LineHeight) break;
    }
    GmHexWin = new ovr::GmPane(this);
    GmHexWin->setObjectName(QStringLiteral("GmHexWin"));
    GmHexWin->setTextFont(data);
    GmHexWin->setCells(512, 2);
    GmAscWin = new ovr::GmPane(this);
    GmAscWin->setObjectName(QStringLiteral("GmAscWin"));
    GmAscWin->setTextFont(data);
    GmAscWin->setCells(512, 1);

    auto label = [this](const char* name, const QString& text, const char* tip) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(QString::fromUtf8(tip));
        l->setFont(ovr::VbFont(ovr::MsGothic, 9.75));
        l->setAttribute(Qt::WA_NoMousePropagation);
        return l;
    };
    Label2 = label("Label2", ovr::GmAddressDesignCaption, "マウスが位置するアドレスを示します");
    Label1 = label("Label1", ovr::GmSaAreaDesignCaption, "マウスが位置するＳＡエリアを示します");

    // Comes last because sizeFor places the two panes and both labels, which must exist by then.
    Size_DWord();
}

// ---- Setup and refresh -------------------------------------------------------------------

void OvbGmWin_ORG::Form_Setup() {
    OvbState& s = Ovb();
    // Only a leading 1 picks the secondary window. An empty tag, another digit or a non-digit
    // (digitValue gives -1) ends up as 0, so WinNo_ can index the two-window arrays.
    WinNo_ = Tag_.isEmpty() ? 0 : Tag_.at(0).digitValue();
    if (WinNo_ != 1) WinNo_ = 0;
    GmmNow = s.GmmMode != 0;
    MyArea->setEnabled(!GmmNow);
    setCaption(WinNo_ == 0 ? QString::fromUtf8("  ＧＭＰＷ ( Global Memory Primary Window )  ")
                           : QString::fromUtf8("  ＧＭＳＷ ( Global Memory Secondary Window )"));
    const QColor back = ovr::VbColor(s.WinBackColor);
    GmHexWin->setBackColor(back);
    GmAscWin->setBackColor(back);
    // The tick comes before the recolouring because normalColor asks the box, and the colours
    // before the refresh because GM_Refresh reuses the colour a cell already has.
    MyArea->setChecked(s.GmOwnColorOn[WinNo_] != 0);
    GmWinReColor();
    DispStyle_ = 2;
    StyleLabel_LE();
    ovr::GmWin_ORG_Layout_Select(*this);
    // GmBuf starts as zeros, so without this a GM byte of 0 would count as unchanged and its cell
    // would not be printed.
    ReDrawAll = true;
    GM_Refresh();
}

// Three cases: a lock that begins marks the cells and opens the notice, no lock reads and compares
// the bytes, and a lock that goes on leaves the panes alone and passes through to the bookkeeping
// at the end.
void OvbGmWin_ORG::GM_Refresh() {
    const unsigned serial = ++refreshSerial_;
    const Byte lock = OvbPciBoard_Read_Byte(OvbBoardMap::PWRCR + 8 * WinNo_);

    if (RlockNow_ == 0 && lock != 0) {
        // A lock begins. The poll keeps running while the notice is open, so
        // the lock is recorded first: a refresh meanwhile shows no second one.
        ovr::GmShowLockCells(*GmHexWin, *GmAscWin);
        ovr::Beep();
        RlockNow_ = lock;
        // Other events run while the notice is open, so this window may be deleted before the call
        // returns; the guarded pointer tells.
        QPointer<OvbGmWin_ORG> self(this);
        OvbRlockComment_Show(formTop() * TwipsPerPx + 4000, formLeft() * TwipsPerPx);
        if (!self || refreshSerial_ != serial) return;  // a later refresh has done the rest
    } else if (lock == 0) {
        // The cells still show the lock marks while GmBuf holds the bytes from before the lock, so
        // without a full redraw a byte with an unchanged value would keep its mark.
        if (RlockNow_ != 0) ReDrawAll = true;
        ovr::GmPaneBatch batch(*GmHexWin, *GmAscWin);
        char16_t hex[2];
        for (int d = 0; d < 512; d += 4) {
            Integer offset = static_cast<Integer>(512 * WinNo_ + d);
            const QString s = OvbPciBoard_Read_DWord_Hex(offset);
            // Cell d from digits 7-8, d + 1 from 5-6, d + 2 from 3-4, d + 3 from 1-2.
            for (int k = 0; k < 4; ++k) {
                // The string has the highest byte first. For 12345678 and k = 1, at is 4, so cell
                // d + 1 gets 56, while cell d has got 78.
                const int at = 6 - 2 * k;
                const Byte v = OvbHexByteAt(s, at);
                const int i = d + k;
                if (v == GmBuf[i] && !ReDrawAll) continue;
                hex[0] = s.at(at).unicode();
                hex[1] = s.at(at + 1).unicode();
                const char16_t asc = ovr::GmWin_ORG_Asc_Char(v);
                // The cell's present colour is passed back in, so a red write mark or a blue own
                // area survives a change of the value.
                GmHexWin->setCell(i, hex, GmHexWin->cellColor(i));
                GmAscWin->setCell(i, &asc, GmAscWin->cellColor(i));
                GmBuf[i] = v;
            }
        }
    }
    RlockNow_ = lock;
    const bool gmm = Ovb().GmmMode != 0;
    if (gmm != GmmNow) {
        GmmNow = gmm;
        MyArea->setEnabled(!gmm);
    }
    // Also cleared when a lock has begun and nothing was read; the end of the lock sets it again.
    ReDrawAll = false;
}

// ---- Colours -----------------------------------------------------------------------------

void OvbGmWin_ORG::OwnArea_Colors() {
    const OvbState& s = Ovb();
    for (std::uint32_t& c : AreaColor) c = ovr::VbButtonText;
    const int sa = s.StationSA;
    const int own = std::max<int>(s.StationOWN, 1);
    // Eight bytes a station, cut off at 64 stations. SA 62 with OWN 4 gives 66, cut to 64, so
    // cells 496 to 511 turn blue and the loop stays inside AreaColor.
    const int end = 8 * std::min(sa + own, 64);
    for (int i = 8 * sa; i < end; ++i) AreaColor[i] = ovr::VbBlue;
}

// Mode and tick are read at each call, so a change of either shows at the next Color_Apply. The
// index must be 0 to 511.
QRgb OvbGmWin_ORG::normalColor(int i) const {
    if (Ovb().GmmMode == 0 && MyArea->isChecked() && AreaColor[i] == ovr::VbBlue) return blue_;
    return normal_;
}

void OvbGmWin_ORG::Color_Apply() {
    ovr::GmApplyColors(*GmHexWin, *GmAscWin, [this](int i) { return normalColor(i); });
}

void OvbGmWin_ORG::GmWinReColor() {
    OwnArea_Colors();
    Color_Apply();
}

void OvbGmWin_ORG::MyArea_Click() {
    Ovb().GmOwnColorOn[WinNo_] = vbFlag(MyArea->isChecked());
    Color_Apply();
}

void OvbGmWin_ORG::Color_set() {
    const Byte w = OvbWWinGMForm().WriteAcc;
    ovr::GmMarkWriteTarget(*GmHexWin, *GmAscWin, GMPA, w == 0 ? 0 : w == 1 ? 1 : 2,
                           [this](int i) { return normalColor(i); }, red_);
}

// ---- View switches -------------------------------------------------------------------------

// The width buttons give the focus to the endian switch.
void OvbGmWin_ORG::ByteSw_Click() {
    ovr::GmWin_ORG_Width_Click(*this, DispStyle_, 0);
    StyleSw->setFocus(Qt::OtherFocusReason);
}

void OvbGmWin_ORG::WordSw_Click() {
    ovr::GmWin_ORG_Width_Click(*this, DispStyle_, 1);
    StyleSw->setFocus(Qt::OtherFocusReason);
}

void OvbGmWin_ORG::DWordSw_Click() {
    ovr::GmWin_ORG_Width_Click(*this, DispStyle_, 2);
    StyleSw->setFocus(Qt::OtherFocusReason);
}

void OvbGmWin_ORG::StyleSw_DblClick() {
    // Flips the endian bit and leaves the width alone: 2 becomes 6 and 6 becomes 2. No board read
    // follows, since a layout only moves the cells.
    DispStyle_ = static_cast<Byte>(DispStyle_ ^ 4);
    ovr::GmWin_ORG_Layout_Select(*this);
}

// ---- Pointing ------------------------------------------------------------------------------

void OvbGmWin_ORG::gmSetLabel1(const QString& caption) { Label1->setText(caption); }
void OvbGmWin_ORG::gmSetLabel2(const QString& caption) { Label2->setText(caption); }

void OvbGmWin_ORG::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = e->position() * TwipsPerPx;
    Form_MouseMove(static_cast<int>(e->buttons()), static_cast<int>(e->modifiers()), static_cast<float>(p.x()),
                   static_cast<float>(p.y()));
}

// Turns a position into a GM byte. X = 1000 and Y = 1500 give column 1080 / 105 = 10 and row 1460
// / 195 = 7; with 7 taken off each, that is column 3 of data row 0.
void OvbGmWin_ORG::Form_MouseMove(int, int, float X, float Y) {
    // Whole twips, halves to even, then integer division.
    MouseCol_ = static_cast<std::int32_t>(std::nearbyint(X + 80.0f)) / 105;
    MouseRow_ = static_cast<Integer>(static_cast<int>(std::nearbyint(Y - 40.0f)) / 195);
    if (MouseRow_ < 7 || MouseCol_ < 7) {
        SaArea_ = 64;
        GMPA = 512;
    } else {
        MouseCol_ -= 7;
        MouseRow_ = static_cast<Integer>(MouseRow_ - 7);
        ovr::GmWin_ORG_HitCol_ForView(*this, DispStyle_);
        // The hit test leaves the byte's place in its row in GMPA, or 16 and more for no byte.
        // Place 5 in row 2 gives 5 + 32 = 37 and SA area 4. A pointer below row 31 gives 512 or
        // more, which Form_DblClick refuses.
        if (GMPA < 16) {
            GMPA = static_cast<Integer>(GMPA + 16 * MouseRow_);
            SaArea_ = static_cast<Integer>(GMPA / 8);
        }
    }
    ovr::GmWin_ORG_SaArea_Show(*this);
    ovr::GmWin_ORG_Address_Show(*this);
    if (SaArea_ < 64) setCursor(ovr::DblClickCursor());
    else unsetCursor();
}

// ---- Write ------------------------------------------------------------------------------------

void OvbGmWin_ORG::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Form_DblClick();
}

void OvbGmWin_ORG::Form_DblClick() {
    if (GMPA < 0 || GMPA >= 512) return;
    Color_set();
    // The target is fixed in a before the dialog opens, so a later change of GMPA cannot shift the
    // write. In the secondary window GMPA 5 gives a = 517, and the dword read for the dialog
    // starts at 516.
    Integer a = static_cast<Integer>(512 * WinNo_ + GMPA);
    OvbWWinGM& dlg = OvbWWinGMForm();
    Integer aligned = static_cast<Integer>(a / 4 * 4);
    dlg.Wdata = OvbPciBoard_Read_DWord_Hex(aligned);
    dlg.Waddress = a;
    dlg.PSsel = static_cast<Integer>(WinNo_);
    dlg.Opener = this;

    // Below the pointed row; above it when that comes near the screen's bottom.
    const QPoint frame = frameOuterTopLeft() * TwipsPerPx;
    dlg.placeBelowRow(frame.y() + formTop() * TwipsPerPx + (MouseRow_ + 15.2) * 195 + 270,
                      frame.x() + formLeft() * TwipsPerPx + 105 * (MouseCol_ + 3), 200);

    QPointer<OvbGmWin_ORG> self(this);
    dlg.showModal();
    if (!self) return;
    // Takes the red mark off after a cancel as well; the board is written only with WriteGo set,
    // using the data and width the dialog holds by then.
    Color_Apply();
    if (dlg.WriteGo) OvbDwordWriteBack(a, dlg.Wdata, dlg.WriteAcc);
}

// ---- Closing ----------------------------------------------------------------------------------

void OvbGmWin_ORG::Form_Unload(Integer&) {
    OvbState& s = Ovb();
    // Elements 1 and 2 belong to the primary and the secondary window. The colour has to be set
    // before the switch area is painted, and dispose comes last because it discards this window.
    s.WinSWColor[WinNo_ + 1] = s.WinBackColor;
    OvbBase_MainSwArea_Paint();
    s.GmWinOpen[WinNo_] = VbFalse;
    dispose();
}

}  // namespace ovb

#include "GmWin_ORG.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <cstring>

#include "Beep.h"
#include "ByteText.h"
#include "Cursors.h"
#include "Fonts.h"
#include "GmPane.h"
#include "GmWindowParts.h"
#include "HeightFont.h"
#include "Notices.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WWinGM.h"

namespace ovr {

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int HexHeader = 22;
constexpr int FirstRowTop = 39;


void Place(QWidget* w, int top, int left, int height, int width) { w->setGeometry(left, top, width, height); }

}  // namespace

// ---- Construction ---------------------------------------------------------

GmWin_ORG::GmWin_ORG(QWidget* parent) : MdiForm(parent) {
    setFixedBorder(true);
    setMinimiseButton(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VbColor(0x80000004));
    setPalette(pal);
    setFont(HeightFont(MsPGothic, 15));
    buttonText_ = VbColor(VbButtonText).rgb();
    red_ = VbColor(VbRed).rgb();

    const QFont data = HeightFont(MsGothic, 13);
    GmHexWin = new GmPane(this);
    GmHexWin->setObjectName("GmHexWin");
    GmHexWin->setTextFont(data);
    GmHexWin->setCells(512, 2);
    GmAscWin = new GmPane(this);
    GmAscWin->setObjectName("GmAscWin");
    GmAscWin->setTextFont(data);
    GmAscWin->setCells(512, 1);

    auto button = [this](const char* name, const char* caption, const char* tip, int top, int left, int h,
                         int w) {
        auto* b = new QPushButton(GmWrappedCaption(QString::fromUtf8(caption)), this);
        b->setObjectName(name);
        b->setProperty("caption", QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFont(HeightFont(MsPGothic, 11));
        b->setCursor(ClickCursor());
        b->setAttribute(Qt::WA_NoMousePropagation);
        Place(b, top, left, h, w);
        return b;
    };
    ByteSw = button("ByteSw", "   00      Byte", " ８ ビット・バイト型表示 ", 8, 8, 33, 43);
    WordSw = button("WordSw", "  0000      Word", " １６ ビット・ワード型表示 ", 8, 56, 33, 49);
    DWordSw = button("DWordSw", " 00000000       Double", " ３２ ビット・ダブルワード型表示 ", 8, 112, 33, 65);
    connect(ByteSw, &QPushButton::clicked, this, [this] { ByteSw_Click(); });
    connect(WordSw, &QPushButton::clicked, this, [this] { WordSw_Click(); });
    connect(DWordSw, &QPushButton::clicked, this, [this] { DWordSw_Click(); });

    MyArea = new QCheckBox(QString::fromUtf8("占有領域"), this);
    MyArea->setObjectName("MyArea");
    MyArea->setToolTip(QString::fromUtf8(" 自己エリアの色識別表示 "));
    MyArea->setFont(HeightFont(MsPGothic, 12));
    MyArea->setAttribute(Qt::WA_NoMousePropagation);
    Place(MyArea, 16, 376, 17, 105);
    // The user's click only; the rebuild sets the box by code.
    connect(MyArea, &QCheckBox::clicked, this, [this] { MyArea_Click(); });

    auto label = [this](const char* name, const QString& text, int h) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(HeightFont(MsGothic, h));
        l->setAttribute(Qt::WA_NoMousePropagation);
        return l;
    };
    LCPU = label("LCPU", QStringLiteral("Little Endian CPU"), 13);
    Place(LCPU, 2, 210, 15, 140);
    LGMM = label("LGMM", QStringLiteral("Now GMM"), 16);
    LGMM->adjustSize();
    LGMM->move(250, 25);
    LGMM->hide();
    LSA = label("LSA", QStringLiteral("MySA =00H (00)"), 13);
    LSA->adjustSize();
    LSA->move(235, 20);
    LOWN = label("LOWN", QStringLiteral("MyOWN=00H (00)"), 13);
    LOWN->adjustSize();
    LOWN->move(235, 34);

    auto pointing = [this, &label](const char* name, const QString& text, const char* tip) {
        QLabel* l = label(name, text, 13);
        l->setToolTip(QString::fromUtf8(tip));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, VbColor(0xFFFFFF));
        p.setColor(QPalette::WindowText, VbColor(VbButtonText));
        l->setPalette(p);
        return l;
    };
    Label1 = pointing("Label1", GmSaAreaDesignCaption, "マウスが位置するＳＡエリアを示します");
    Label2 = pointing("Label2", GmAddressDesignCaption, "マウスが位置するアドレスを示します");

    Timer1.setObjectName("Timer1");
    Timer1.setInterval(3000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Size_DWord();
}

void GmWin_ORG::setTag(const QString& tag) { Tag_ = tag; }

// ---- Binding, rebuild and refresh ------------------------------------------

void GmWin_ORG::Form_Setup() {
    GmStation = static_cast<Integer>(Tag_.left(1).toInt(nullptr, 16));
    GmPS = static_cast<Integer>(Tag_.mid(1, 1).toInt(nullptr, 16));
    if (GmStation < 1 || GmStation > 3) GmStation = 1;
    if (GmPS != 1) GmPS = 0;
    SimState& sim = Sim();
    sim.GmWinOpen[GmStation][GmPS] = VbTrue;
    setCaption(QStringLiteral("MEM-Mode  No.") + QString::number(GmStation) +
               (GmPS == 0 ? QStringLiteral("  GM ( Primary Window )  ") : QStringLiteral("  GM ( Secandary Window )")));
    const QColor back = VbColor(sim.WinBackColor[GmStation]);
    GmHexWin->setBackColor(back);
    GmAscWin->setBackColor(back);
    ViewFlags_ = sim.net.CpuBusWidth[GmStation];
    SeenLock = lockCount();
    View_Rebuild();
}

Byte GmWin_ORG::lockCount() const { return Sim().net.RegL(GmStation, GmPS == 0 ? Reg::PWRCR : Reg::SWRCR); }

void GmWin_ORG::View_Rebuild() {
    Network& net = Sim().net;
    const bool gmm = (net.RegH(GmStation, Reg::SCR) & SCR::GMM) != 0;
    MyArea->setChecked(net.GmOwnColorOn[GmStation][GmPS] != 0);
    MyArea->setEnabled(!gmm);
    SeenBcrH = net.RegH(GmStation, Reg::BCR);
    SeenBcrL = net.RegL(GmStation, Reg::BCR);
    const bool be = net.CpuBigEndian[GmStation] != 0;
    ViewFlags_ = static_cast<Byte>((ViewFlags_ & 3) + (be ? 4 : 0));
    LCPU->setText(be ? QStringLiteral("Big Endian CPU") : QStringLiteral("Little Endian CPU"));
    if (!gmm) {
        const int sa = net.StationSA[GmStation];
        const int own = net.StationOWN[GmStation];
        LSA->setText(QStringLiteral("MySA =") + Qs(LSI_Hex2(sa)) + "H (" + Qs(LSI_Dec2(sa)) + ")");
        LOWN->setText(QStringLiteral("MyOWN=") + Qs(LSI_Hex2(own)) + "H (" + Qs(LSI_Dec2(own)) + ")");
        LSA->adjustSize();
        LOWN->adjustSize();
        LGMM->hide();
        LSA->show();
        LOWN->show();
    } else {
        LGMM->show();
        LSA->hide();
        LOWN->hide();
    }
    OwnArea_Colors();
    GmWin_ORG_Layout_Select(*this);
    FullRenew = true;
    DATA_Renew();
}

void GmWin_ORG::GM_Refresh() {
    const Network& net = Sim().net;
    const Byte bcrH = net.RegH(GmStation, Reg::BCR);
    const Byte bcrL = net.RegL(GmStation, Reg::BCR);
    const Byte gmm = net.RegH(GmStation, Reg::SCR) & SCR::GMM;
    if (bcrH != SeenBcrH || bcrL != SeenBcrL || gmm != SeenGmm) {
        SeenBcrH = bcrH;
        SeenBcrL = bcrL;
        SeenGmm = gmm;
        View_Rebuild();
    } else {
        DATA_Renew();
    }
}

void GmWin_ORG::DATA_Renew() {
    const Byte L = lockCount();

    if (FullRenew || (SeenLock == 0 && L != 0)) {
        GmShowLockCells(*GmHexWin, *GmAscWin);
        if (!FullRenew) {
            // A lock has just begun: a beep, and the notice. The renew runs
            // inside the main timer's event, which must not wait for the
            // user: the notice is shown when that event is over, and the
            // simulation and the other windows go on meanwhile. The lock is
            // recorded below, so the notice comes once per lock.
            Beep();
            const int top = (formTop() + 267) * TwipsPerPixel;
            const int left = formLeft() * TwipsPerPixel;
            QMetaObject::invokeMethod(
                this, [top, left] { RlockComment_Show(top, left); }, Qt::QueuedConnection);
        }
    }

    bool marked = false;
    if (L == 0) {
        GmPaneBatch batch(*GmHexWin, *GmAscWin);
        if (SeenLock != 0) FullRenew = true;
        const Byte* gm = Sim().net.Chip[GmStation].GM;
        if (FullRenew) {
            for (int i = 0; i < 512; ++i) {
                const Byte v = gm[i];
                const char16_t asc = GmWin_ORG_Asc_Char(v);
                GmHexWin->setCell(i, ByteHexText(v), GmHexWin->cellColor(i));
                GmAscWin->setCell(i, &asc, GmAscWin->cellColor(i));
                GmCache[i] = v;
            }
        } else {
            for (int blk = 0; blk < 512; blk += 8) {
                if (std::memcmp(gm + blk, GmCache + blk, 8) == 0) continue;
                for (int i = blk; i < blk + 8; ++i) {
                    const Byte v = gm[i];
                    if (v == GmCache[i]) continue;
                    const char16_t asc = GmWin_ORG_Asc_Char(v);
                    GmHexWin->setCell(i, ByteHexText(v), red_);
                    GmAscWin->setCell(i, &asc, red_);
                    GmCache[i] = v;
                    marked = true;
                }
            }
        }
    }
    if (marked) Timer1.start(3000);
    FullRenew = false;
    SeenLock = L;
}

// ---- Colours ----------------------------------------------------------------

void GmWin_ORG::OwnArea_Colors() {
    const Network& net = Sim().net;
    for (std::uint32_t& c : OwnColor) c = VbButtonText;
    const int from = net.StationSA[GmStation] * 8;
    const int to = std::min(512, net.OwnAreaEnd[GmStation] * 8);
    for (int i = from; i < to; ++i) OwnColor[i] = VbBlue;
    Color_Apply();
}

QRgb GmWin_ORG::normalColor(int i) const {
    const bool gmm = (Sim().net.RegH(GmStation, Reg::SCR) & SCR::GMM) != 0;
    if (gmm || !MyArea->isChecked()) return buttonText_;
    return OwnColor[i] == VbButtonText ? buttonText_ : VbColor(OwnColor[i]).rgb();
}

void GmWin_ORG::Color_Apply() {
    GmApplyColors(*GmHexWin, *GmAscWin, [this](int i) { return normalColor(i); });
}

void GmWin_ORG::Color_set() {
    const Byte w = Sim().net.AccessWidth[GmStation];
    GmMarkWriteTarget(*GmHexWin, *GmAscWin, GMPA, w == 0 ? 0 : w == 1 ? 1 : 2,
                      [this](int i) { return normalColor(i); }, red_);
}

void GmWin_ORG::MyArea_Click() {
    Sim().net.GmOwnColorOn[GmStation][GmPS] = vbFlag(MyArea->isChecked());
    Color_Apply();
}

void GmWin_ORG::Timer1_Timer() {
    Timer1.stop();
    Color_Apply();
}

// ---- Closing ---------------------------------------------------------------

void GmWin_ORG::Form_Unload(Integer&) {
    SetWinSwOpen(GmStation, 1 + GmPS, false);
    BaseBoard_MainSwArea_Paint();
    Sim().GmWinOpen[GmStation][GmPS] = VbFalse;
    Timer1.stop();
    hideForm();
}

// ---- Layouts ---------------------------------------------------------------

void GmWin_ORG::sizeFor(int windowWidth, int hexWidth) {
    setOuterSize(windowWidth, 572);
    const int top = 52, height = 461;  // 461.5
    GmHexWin->setPaneGeometry(7, top, hexWidth, height);
    GmAscWin->setPaneGeometry(7 + hexWidth + 7, top, 140, height);
    // top + 461.5 + 6.5; 18.2 high
    Place(Label2, 520, 7, 18, 224);
    Place(Label1, 520, 7 + 224 + 10, 18, 217);
}

void GmWin_ORG::Size_Byte() { sizeFor(560, 392); }
void GmWin_ORG::Size_Word() { sizeFor(504, 336); }
void GmWin_ORG::Size_DWord() { sizeFor(476, 308); }

void GmWin_ORG::hexLayout(const char* header, const int* columns, bool bigEndian, int shaftEnd1, int shaftStart2,
                          int shaftEnd2) {
    GmPane& pane = *GmHexWin;
    const QRgb fg = buttonText_;
    pane.beginLayout();
    pane.Cls();
    pane.Print(0, HexHeader, QString::fromLatin1(header), fg);
    const int shafts[2][2] = {{42, shaftEnd1}, {shaftStart2, shaftEnd2}};
    for (const auto& s : shafts) {
        const int L = s[0], R = s[1];
        pane.Line(L, 13, R, 13, fg);
        pane.Line(L, 14, R, 14, fg);
        for (int i = 1; i <= 6; ++i) {
            if (bigEndian)
                pane.Line(R - 20, 13 - i, R - 3 * i, 13 - i, fg);
            else
                pane.Line(L + 3 * i, 13 - i, L + 20, 13 - i, fg);
        }
    }
    for (int r = 0; r < 32; ++r)
        pane.Print(0, FirstRowTop + 13 * r, QStringLiteral(" ") + Qs(LSI_Hex2(r + 32 * GmPS)) + QStringLiteral("x  "),
                   fg);
    for (int r = 0; r < 32; ++r) {
        for (int p = 0; p < 16; ++p) {
            const int i = bigEndian ? GmWin_ORG_BE_Index(static_cast<Integer>(16 * r + p)) : 16 * r + 15 - p;
            pane.moveCell(i, 7 * columns[p], 13 * (3 + r));
        }
    }
    pane.endLayout();
}

void GmWin_ORG::HexLayout_ByteLE() {
    hexLayout(" adr. -F -E -D -C -B -A -9 -8  -7 -6 -5 -4 -3 -2 -1 -0", GmHexColumns[0], false, 203, 217, 378);
}
void GmWin_ORG::HexLayout_WordLE() {
    hexLayout(" adr. -F,E -D,C -B,A -9,8  -7,6 -5,4 -3,2 -1,0", GmHexColumns[1], false, 175, 189, 322);
}
void GmWin_ORG::HexLayout_DWordLE() {
    hexLayout(" adr. -F,E,D,C -B,A,9,8  -7,6,5,4 -3,2,1,0", GmHexColumns[2], false, 161, 175, 294);
}
void GmWin_ORG::HexLayout_ByteBE() {
    hexLayout(" adr. -0 -1 -2 -3 -4 -5 -6 -7  -8 -9 -A -B -C -D -E -F", GmHexColumns[0], true, 203, 217, 378);
}
void GmWin_ORG::HexLayout_WordBE() {
    hexLayout(" adr. -0,1 -2,3 -4,5 -6,7  -8,9 -A,B -C,D -E,F", GmHexColumns[1], true, 175, 189, 322);
}
void GmWin_ORG::HexLayout_DWordBE() {
    hexLayout(" adr. -0,1,2,3 -4,5,6,7  -8,9,A,B -C,D,E,F", GmHexColumns[2], true, 161, 175, 294);
}

void GmWin_ORG::ascLayout(const char* header, bool bigEndian) {
    GmPane& pane = *GmAscWin;
    const QRgb fg = buttonText_;
    pane.beginLayout();
    pane.Cls();
    pane.Print(0, 4, QStringLiteral("   GM Ascii Dump"), fg);
    pane.Print(0, HexHeader, QString::fromLatin1(header), fg);
    for (int r = 0; r < 32; ++r) {
        for (int p = 0; p < 16; ++p) {
            const int i = bigEndian ? GmWin_ORG_BE_Index(static_cast<Integer>(16 * r + p)) : 16 * r + 15 - p;
            pane.moveCell(i, 7 * (2 + p), 13 * (3 + r));
        }
    }
    pane.endLayout();
}

void GmWin_ORG::AscLayout_LE() { ascLayout(" -F......-7.....-0", false); }
void GmWin_ORG::AscLayout_BE() { ascLayout(" -0......-8.....-F", true); }

void GmWin_ORG::ByteSw_Click() { GmWin_ORG_Width_Click(*this, ViewFlags_, 0); }
void GmWin_ORG::WordSw_Click() { GmWin_ORG_Width_Click(*this, ViewFlags_, 1); }
void GmWin_ORG::DWordSw_Click() { GmWin_ORG_Width_Click(*this, ViewFlags_, 2); }

// ---- Pointing --------------------------------------------------------------

void GmWin_ORG::gmSetLabel1(const QString& caption) { Label1->setText(caption); }
void GmWin_ORG::gmSetLabel2(const QString& caption) { Label2->setText(caption); }

void GmWin_ORG::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    MouseMove(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

void GmWin_ORG::MouseMove(int X, int Y) {
    if (X < 44 || Y < 94) {
        PointArea = 64;
        GMPA = 512;
    } else {
        PointCol = (X - 44) / 7;
        PointRow = static_cast<Integer>((Y - 94) / 13);
        GmWin_ORG_HitCol_ForView(*this, ViewFlags_);
    }
    if (GMPA < 16) {
        GMPA = static_cast<Integer>(PointRow * 16 + GMPA);
        PointArea = static_cast<Integer>(GMPA / 8);
    }
    CpuAdr = Sim().net.CpuBigEndian[GmStation] ? static_cast<Integer>(GMPA ^ 3) : GMPA;
    GmWin_ORG_SaArea_Show(*this);
    GmWin_ORG_Address_Show(*this);
    if (PointArea < 64)
        setCursor(DblClickCursor());
    else
        unsetCursor();
}

// ---- Write path ------------------------------------------------------------

void GmWin_ORG::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) DblClick();
}

void GmWin_ORG::DblClick() {
    if (GMPA > 511) return;
    Network& net = Sim().net;
    const int st = GmStation;

    const bool locked = lockCount() != 0;
    const int ownFirst = net.StationSA[st] * 8;
    const int ownLast = net.OwnAreaEnd[st] * 8 - 1;
    const bool outside = (net.RegH(st, Reg::SCR) & SCR::START) && (GMPA < ownFirst || GMPA > ownLast);
    const bool monitor = (net.RegH(st, Reg::SCR) & SCR::GMM) != 0;

    if (!locked) {
        if (outside) {
            AreaProtect_Msg();
            return;
        }
        if (monitor) {
            GmmProtect_Msg();
            return;
        }
    }

    Color_set();
    WWinGM& dlg = WWinGMForm();
    const int target = GMPA;
    dlg.Wdata = QString::fromStdString(net.LSI_GM_Read_Long(st, GmPS, target / 4 * 4));
    dlg.Waddress = static_cast<Integer>(GmPS * 512 + CpuAdr);
    dlg.MyIc = GmStation;
    dlg.PSsel = GmPS;

    // Just below the pointed row, near the pointer; above the row when it
    // would come within 2800 twips of the screen's bottom.
    const QPoint frame = frameOuterTopLeft();
    const long frameTop = frame.y(), frameLeft = frame.x();
    long top = (PointRow * 13L + 235 + frameTop + formTop()) * TwipsPerPixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const long screenHeight = screen ? screen->geometry().height() * long{TwipsPerPixel} : 0;
    if (top > screenHeight - 2800) top = top - dlg.outerHeight() * long{TwipsPerPixel} - 230;
    const long left = (frameLeft + formLeft() + 7L * PointCol) * TwipsPerPixel;
    dlg.placeAt(static_cast<int>(top / TwipsPerPixel), static_cast<int>(left / TwipsPerPixel));

    QPointer<GmWin_ORG> self(this);
    dlg.showModal();
    if (!self) return;

    Color_Apply();
    if (!dlg.WriteGo) return;
    // The conditions seen at the double-click decide, monitor mode first.
    if (monitor) {
        GmmProtect_Msg();
        return;
    }
    if (outside) {
        AreaProtect_Msg();
        return;
    }

    Byte d[4];  // d[k]: byte k of the aligned dword, digits 7-8 .. 1-2
    for (int k = 0; k < 4; ++k) d[k] = static_cast<Byte>(dlg.Wdata.mid(6 - 2 * k, 2).toUInt(nullptr, 16));
    switch (net.AccessWidth[st]) {
    case 0:
        net.LSI_GM_Write_Byte(st, GmPS, target, d[target & 3]);
        break;
    case 1: {
        const int w = target / 2 * 2;
        if ((w & 3) == 0)
            net.LSI_GM_Write_Word(st, GmPS, w, d[1], d[0]);
        else
            net.LSI_GM_Write_Word(st, GmPS, w, d[3], d[2]);
        break;
    }
    default:
        net.LSI_GM_Write_Long(st, GmPS, target / 4 * 4, d[3], d[2], d[1], d[0]);
        break;
    }

    if (Sim().RunMode == 2) {
        DATA_Renew();
        const int other = 1 - GmPS;
        if (Sim().GmWinOpen[st][other] && Sim().GmWin[st][other]) Sim().GmWin[st][other]->DATA_Renew();
    }
}

void GmWin_ORG::GmmProtect_Msg() { JustMsg_Notice(QString::fromUtf8("ＧＭＭ中　ライトプロテクト")); }

void GmWin_ORG::AreaProtect_Msg() { JustMsg_Notice(QString::fromUtf8("自己エリア外　ライトプロテクト")); }

}  // namespace ovr

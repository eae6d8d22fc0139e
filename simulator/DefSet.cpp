#include "DefSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "Beep.h"
#include "DropDownList.h"
#include "FixedMessageBox.h"
#include "Fonts.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "settings/SettingsFile.h"

namespace ovr {

namespace {

// The font size for text h pixels high: the frame's measured table, or, before
// the frame has measured it, the same search made here on the given face.
double fontSizeFor(int h, const QString& face) {
    if (h >= 8 && h <= 20 && Sim().FontSizes[h] > 0) return Sim().FontSizes[h];
    static std::map<std::pair<QString, int>, double> measured;
    const auto key = std::make_pair(face, h);
    if (const auto it = measured.find(key); it != measured.end()) return it->second;
    double size = h * 0.75;
    for (float s = 3.0f; s <= 20.0f; s += 0.2f) {
        if (QFontMetrics(VbFont(face, s)).height() == h) {
            size = s + 0.2f;
            break;
        }
    }
    measured[key] = size;
    return size;
}

QFont fsFont(const QString& face, int h, bool bold) { return VbFont(face, fontSizeFor(h, face), bold); }

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }

QCheckBox* checkBox(QWidget* parent, const char* caption, int left, int top, int width) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setFont(fsFont(MsPGothic, 13, true));
    place(c, left, top, width, 17);
    return c;
}

QGroupBox* frame(QWidget* parent, const char* caption, int h, bool bold, int left, int top, int width,
                 int height, const QString& face = MsPGothic) {
    auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
    f->setFont(fsFont(face, h, bold));
    place(f, left, top, width, height);
    return f;
}

QLabel* textLabel(QWidget* parent, const char* caption, int left, int top) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setFont(fsFont(MsGothic, 15, true));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->move(left, top);
    l->adjustSize();
    return l;
}

QComboBox* list(QWidget* parent, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    MakeDropDownList(c);
    c->setEditable(false);
    c->setFont(fsFont(MsGothic, 15, false));
    QPalette p = c->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, Qt::white);
    c->setPalette(p);
    c->setGeometry(left, top, width, c->sizeHint().height());
    return c;
}

QPushButton* button(QWidget* parent, const char* caption, int h, bool bold, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setFont(fsFont(MsPGothic, h, bold));
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, left, top, width, height);
    return b;
}

void tick(QCheckBox* c, std::int16_t flag) { c->setChecked(flag == -1); }
std::int16_t flagOf(const QCheckBox* c) { return c->isChecked() ? -1 : 0; }

// A list shows the record's value as its position. The record is taken as
// the system reset takes it (SwitchSetting, SpeedSetting), so a value that
// only a hand-edited file can give shows as the value that runs.
void choose(QComboBox* c, int value) { c->setCurrentIndex(value); }
std::uint8_t chosen(const QComboBox* c) { return static_cast<std::uint8_t>(std::max(0, c->currentIndex())); }

QPointer<AreaNgMsg> g_areaNgMsg;
QPointer<DefSet> g_defSet;

}  // namespace

std::function<void(AreaNgMsg&)> AreaNgMsgTestHook;
std::function<void(const QString&)> SaveErrorTestHook;

// ---------------------------------------------------------------------------
// AreaNgMsg

const QString AreaNgMsg::Message1 =
    QString::fromUtf8("　　ＧＭのエリアが重複する設定になっています。（Zerizは正常な動作を行えません）　");
const QString AreaNgMsg::Message2 =
    QString::fromUtf8("　　ＳＡ，ＯＷＮの設定を適切に修正し、ＧＭのエリア占有が重複しない様にしてください。　");

AreaNgMsg::AreaNgMsg(QWidget* parent) : FixedFrameDialog(parent) {
    // A caption and no control box.
    setCaption(QString::fromUtf8("　　Ａｒｅａ　Ｓｅｔｔｉｎｇ　Ａｔｔｅｎｔｉｏｎ"));
    setModal(true);
    client()->setAutoFillBackground(true);
    QPalette p = client()->palette();
    p.setColor(QPalette::Window, VbColor(VbYellow));
    client()->setPalette(p);
    setFont(fsFont(MsGothic, 15, true));

    // The window is as wide as its text: the wider of the two messages, so
    // that neither is cut off.
    const QFontMetricsF fm(font());
    const int w = static_cast<int>(std::lround(std::max(fm.horizontalAdvance(Message1),
                                                        fm.horizontalAdvance(Message2))));
    setClientSize(w, 161 - TitleHeight - 2 * Border);

    KyoukouGO = new QPushButton(QString::fromUtf8("このまま強制的に実行"), client());
    KyoukouGO->setFont(fsFont(MsGothic, 13, false));
    KyoukouGO->setAutoDefault(false);
    KyoukouGO->setGeometry((w / 2 - 209) / 2, 88, 209, 25);
    OKSW = new QPushButton(QString::fromUtf8("再設定"), client());
    OKSW->setFont(fsFont(MsGothic, 13, true));
    OKSW->setAutoDefault(false);
    OKSW->setGeometry(w / 2 + (w / 2 - 209) / 2, 80, 209, 41);

    connect(KyoukouGO, &QPushButton::clicked, this, [this] { KyoukouGO_Click(); });
    connect(OKSW, &QPushButton::clicked, this, [this] { OKSW_Click(); });
}

void AreaNgMsg::paintClient(QPainter& p) {
    p.setFont(font());
    p.setPen(VbColor(VbWindowText));
    const QFontMetrics fm(font());
    // An empty line, message 1, an empty line, message 2.
    p.drawText(0, fm.height() + fm.ascent(), Message1);
    p.drawText(0, 3 * fm.height() + fm.ascent(), Message2);
}

void AreaNgMsg::keyPressEvent(QKeyEvent* e) {
    // No control box: Escape does not close the warning.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void AreaNgMsg::closeEvent(QCloseEvent* e) {
    // Only the two buttons close the warning.
    e->ignore();
}

void AreaNgMsg::ShowModal() {
    if (AreaNgMsgTestHook) {
        show();
        AreaNgMsgTestHook(*this);
        return;
    }
    exec();
}

void AreaNgMsg::KyoukouGO_Click() {
    CANSEL = false;
    hide();
}

void AreaNgMsg::OKSW_Click() {
    CANSEL = true;
    hide();
}

void AreaNgMsg::AreaNgMsg_System_End() { hide(); }

AreaNgMsg& AreaNgMsgForm() {
    if (!g_areaNgMsg) g_areaNgMsg = new AreaNgMsg;
    return *g_areaNgMsg;
}

void AreaNgMsg_System_End() {
    if (g_areaNgMsg) g_areaNgMsg->AreaNgMsg_System_End();
}

// ---------------------------------------------------------------------------
// DefSet

DefSet::DefSet(QWidget* parent) : FixedFrameDialog(parent) {
    // An empty caption, the icon and the close box.
    setCloseBox(true);
    setTitleIcon(true);
    setModal(true);

    // Outer size 792 x 790, top edge at the top of the screen, centred.
    setOuterSize(792, 790);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 792;
    move((screenWidth - 792) / 2, 0);

    QWidget* c = client();
    // Frames first, so that the check boxes and lists inside their outlines
    // lie in front of them.
    Frame1 = frame(c, "　立ち上げ時 初期設定と動作　", 15, true, 24, 16, 305, 601);
    Frame2 = frame(c, "　立ち上げ時　開封　窓　", 15, true, 360, 16, 401, 457);
    Frame3 = frame(c, "　動作中の特例　", 15, true, 360, 488, 401, 185);
    const char* const memo[4] = {nullptr, "  ＭEM-Ｍｏｄｅ　Ｎｏ．１  ", "  ＭEM-Ｍｏｄｅ　Ｎｏ．２  ",
                                 "  ＭEM-Ｍｏｄｅ　Ｎｏ．３  "};
    for (int n = 1; n <= 3; ++n) {
        FrameMemo[n] = frame(c, memo[n], 13, true, 88, 128 * n, 209, 113);
        FrameDisp[n] = frame(c, memo[n], 13, true, 384, 112 + 120 * (n - 1), 353, 105);
    }
    FrameIO = frame(c, "  ＩＯ-Ｍｏｄｅ  ", 13, true, 48, 512, 249, 57);
    FrameKairo = frame(c, "   ", 12, false, 624, 32, 105, 73);
    FrameIstop = frame(c, " 割込み発生時、シミュレーション　ストップ　", 15, true, 408, 544, 321, 113);

    // Labels inside the frames (positions relative to the frame).
    Lbps = textLabel(Frame1, "BPS", 160, 571);
    for (int n = 1; n <= 3; ++n) {
        Lsa[n] = textLabel(FrameMemo[n], "SA", 104, 27);
        Lown[n] = textLabel(FrameMemo[n], "OWN", 104, 59);
    }
    Lsa[4] = textLabel(FrameIO, "SA", 88, 27);
    Ldosa = textLabel(FrameIO, "DOSA", 192, 27);
    Ldosa->resize(615 / TwipsPerPixel, 255 / TwipsPerPixel);

    KairoCPU = new QRadioButton(QString::fromUtf8(" CPU"), FrameKairo);
    KairoCPU->setFont(fsFont(MsPGothic, 13, true));
    place(KairoCPU, 24, 24, 60, 17);
    KairoIo = new QRadioButton(QString::fromUtf8(" I/O"), FrameKairo);
    KairoIo->setFont(fsFont(MsPGothic, 13, true));
    place(KairoIo, 24, 48, 60, 17);

    // Check boxes.
    CableConect = checkBox(c, " 通信ケーブルを全て接続", 56, 48, 225);
    Memory00Clear = checkBox(c, " メモリー全域００Ｈクリアー実行", 56, 72, 225);
    AllStart = checkBox(c, " スタートフラグを全局ＯＮにセット", 56, 96, 225);
    for (int n = 1; n <= 3; ++n) GmBule[n] = checkBox(c, " ＧＭ　自己エリア青色", 112, 216 + 128 * (n - 1), 169);
    OpenHard = checkBox(c, " ハードウエア", 424, 48, 113);
    OpenHint = checkBox(c, " レジスタヒント", 424, 72, 113);
    OpneKairo = checkBox(c, " 接続図", 640, 32, 73);
    for (int n = 1; n <= 3; ++n) {
        const int top = 136 + 120 * (n - 1);
        OpenGmpw[n] = checkBox(c, " ＧＭＰＷ　(Global Memory Primary Window)", 400, top, 321);
        OpenReg16[n] = checkBox(c, " Ｒｅｇ１６　（16-Bit Registers）", 400, top + 24, 321);
        OpenReg64[n] = checkBox(c, " Ｒｅｇ６４　（64-Bit Registers）", 400, top + 48, 321);
    }
    JunctionH = checkBox(c, " CPU  IOS  IOSWAP  変更時に接続図を連動して開く", 392, 512, 353);
    IntStop[1] = checkBox(c, " ＭEM-Ｍｏｄｅ　Ｎｏ．１ ", 464, 576, 201);
    IntStop[2] = checkBox(c, " ＭEM-Ｍｏｄｅ　Ｎｏ．２ ", 464, 600, 201);
    IntStop[3] = checkBox(c, " ＭEM-Ｍｏｄｅ　Ｎｏ．３ ", 464, 624, 201);

    // Lists.
    for (int n = 1; n <= 3; ++n) {
        SaSel[n] = list(c, 120, 152 + 128 * (n - 1), 65);
        OwnSel[n] = list(c, 120, 184 + 128 * (n - 1), 65);
    }
    SaSel[4] = list(c, 64, 536, 65);
    DoSaSel = list(c, 168, 536, 65);
    BpsSel = list(c, 56, 584, 121);

    // Buttons and notes.
    MakerDefolt = button(c, "メーカー推奨設定値に戻す", 13, false, 24, 640, 225, 25);
    Save = button(c, "設定をファイルに保存", 16, true, 24, 680, 225, 41);
    NowGo = button(c, "今すぐに設定", 16, true, 280, 696, 273, 41);
    Cancel = button(c, "閉じる", 16, true, 600, 696, 161, 41);
    for (QLabel** l : {&Label3, &Label4}) {
        *l = new QLabel(c);
        (*l)->setFont(fsFont(MsPGothic, 12, false));
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setAttribute(Qt::WA_TranslucentBackground);
    }
    Label3->setText(QString::fromUtf8(" (※次の立ち上げ時に設定が反映) "));
    place(Label3, 24, 728, 225, 17);
    Label4->setText(QString::fromUtf8(" (※システムはリセット状態から、リスタートします) "));
    place(Label4, 280, 744, 273, 17);

    // The lists' items and first choices; the record then replaces them.
    auto item = [](int k) { return QStringLiteral(" ") + DefSet_Hex2(k) + QStringLiteral("H "); };
    for (int n = 1; n <= 3; ++n) {
        for (int k = 0; k <= 63; ++k) {
            SaSel[n]->addItem(item(k));
            OwnSel[n]->addItem(item(k));
        }
        SaSel[n]->setCurrentIndex(0);
        OwnSel[n]->setCurrentIndex(1);
    }
    for (int k = 0; k <= 63; ++k) {
        SaSel[4]->addItem(item(k));
        DoSaSel->addItem(item(k));
    }
    SaSel[4]->setCurrentIndex(0);
    DoSaSel->setCurrentIndex(0);
    for (const char* s : {" 3H  12Mbps", " 2H   6Mbps", " 1H   3Mbps", " 0H Ext-bps"})
        BpsSel->addItem(QString::fromUtf8(s));
    BpsSel->setCurrentIndex(0);

    connect(NowGo, &QPushButton::clicked, this, [this] { NowGo_Click(); });
    connect(Save, &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(MakerDefolt, &QPushButton::clicked, this, [this] { MakerDefolt_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    connect(OpneKairo, &QCheckBox::clicked, this, [this] { OpneKairo_Click(); });

    DefSet_BufToDisp();
}

QString DefSet::DefSet_Hex2(int value) {
    QString s = QString::number(value, 16).toUpper();
    if (value < 16) s.prepend(QLatin1Char('0'));
    return s;
}

void DefSet::DefSet_BufToDisp() {
    const DefSetBufT& b = Sim().DefSetBuf;
    tick(CableConect, b.CableConect);
    tick(Memory00Clear, b.Memory00Clear);
    tick(AllStart, b.AllStart);
    for (int n = 1; n <= 3; ++n) {
        tick(GmBule[n], b.GmBule[n]);
        tick(OpenGmpw[n], b.OpenGmpw[n]);
        tick(OpenReg16[n], b.OpenReg16[n]);
        tick(OpenReg64[n], b.OpenReg64[n]);
        tick(IntStop[n], b.IntStop[n]);
    }
    tick(OpenHard, b.OpenHard);
    tick(OpenHint, b.OpenHint);
    tick(OpneKairo, b.OpneKairo);
    tick(JunctionH, b.JunctionH);
    if (b.KairoCPU == -1) KairoCPU->setChecked(true);
    else KairoIo->setChecked(true);
    for (int n = 1; n <= 3; ++n) {
        choose(SaSel[n], SwitchSetting(b.SaSel[n]));
        choose(OwnSel[n], SwitchSetting(b.OwnSel[n]));
    }
    choose(SaSel[4], SwitchSetting(b.SaSel[4]));
    choose(DoSaSel, SwitchSetting(b.DoSaSel));
    choose(BpsSel, SpeedSetting(b.BpsSel));
    OpneKairo_Click();
}

void DefSet::controlsTo(DefSetBufT& b) const {
    b.CableConect = flagOf(CableConect);
    b.Memory00Clear = flagOf(Memory00Clear);
    b.AllStart = flagOf(AllStart);
    for (int n = 1; n <= 3; ++n) {
        b.GmBule[n] = flagOf(GmBule[n]);
        b.OpenGmpw[n] = flagOf(OpenGmpw[n]);
        b.OpenReg16[n] = flagOf(OpenReg16[n]);
        b.OpenReg64[n] = flagOf(OpenReg64[n]);
        b.IntStop[n] = flagOf(IntStop[n]);
    }
    b.OpenHard = flagOf(OpenHard);
    b.OpenHint = flagOf(OpenHint);
    b.OpneKairo = flagOf(OpneKairo);
    b.JunctionH = flagOf(JunctionH);
    // The option pair counts whether or not it is enabled.
    b.KairoCPU = KairoCPU->isChecked() ? -1 : 0;
    for (int n = 1; n <= 4; ++n) b.SaSel[n] = chosen(SaSel[n]);
    for (int n = 1; n <= 3; ++n) b.OwnSel[n] = chosen(OwnSel[n]);
    b.DoSaSel = chosen(DoSaSel);
    b.BpsSel = chosen(BpsSel);
}

void DefSet::DefSet_DispToBuf() { controlsTo(Sim().DefSetBuf); }

bool DefSet::DefSet_AreaNgCheck() const {
    int count[64] = {};
    for (int n = 1; n <= 3; ++n) {
        const int sa = chosen(SaSel[n]);
        int own = chosen(OwnSel[n]);
        if (own == 0) own = 1;
        int last = sa + own - 1;
        if (last > 63) last = 63;
        for (int b = sa; b <= last; ++b) ++count[b];
    }
    // The IO-mode station takes one block; DOSA takes no part.
    ++count[chosen(SaSel[4])];
    for (int c : count)
        if (c > 1) return true;
    return false;
}

bool DefSet::askAreaNg(int leftPx) {
    AreaNgMsg& w = AreaNgMsgForm();
    // By the outer heights, known before either window is first shown.
    w.placeAt(y() + (outerHeight() - w.outerHeight()) / 2, x() + leftPx);
    Beep();
    w.ShowModal();
    return w.CANSEL;
}

void DefSet::NowGo_Click() {
    if (DefSet_AreaNgCheck() && askAreaNg(27)) {
        DefSet_BufToDisp();
        return;
    }
    DefSet_DispToBuf();
    hide();
    BaseBoard_System_ReStart();
}

void DefSet::Save_Click() {
    if (DefSet_AreaNgCheck() && askAreaNg(static_cast<int>(std::lround(400.0 / TwipsPerPixel)))) {
        DefSet_BufToDisp();
        return;
    }
    // The controls and the record's maker block; the record itself stays.
    DefSetBufT values = Sim().DefSetBuf;
    controlsTo(values);
    try {
        DefSet_Write_File(SettingsFilePath(), values);
    } catch (const FileAccessError& e) {
        // The old file is as it was, and the dialog keeps the user's values:
        // say what went wrong and let the user mend it and save again.
        showSaveError(e);
    } catch (const std::exception&) {
        BaseBoard_FERROR();
    }
}

QString DefSet::SaveErrorText(const FileAccessError& e) {
    return QString::fromUtf8("設定ファイルを保存できませんでした。\n\nファイル:  ") +
           QString::fromStdString(e.path()) + QString::fromUtf8("\n理由:  ") + QString::fromStdString(e.reason()) +
           QString::fromUtf8("\n\n元のファイルは変更されていません。");
}

void DefSet::showSaveError(const FileAccessError& e) {
    const QString text = SaveErrorText(e);
    if (SaveErrorTestHook) {
        SaveErrorTestHook(text);
        return;
    }
    FixedMessageBox::Ask(this, QMessageBox::Warning, QString::fromUtf8("設定の保存"), text, QMessageBox::Ok);
}

void DefSet::MakerDefolt_Click() {
    DefSet_ApplyMakerDefaults(Sim().DefSetBuf);
    DefSet_BufToDisp();
}

void DefSet::Cancel_Click() { hide(); }

void DefSet::OpneKairo_Click() {
    const bool on = OpneKairo->isChecked();
    KairoCPU->setEnabled(on);
    KairoIo->setEnabled(on);
}

void DefSet::DefSet_ToMakerDef() {
    DefSet_ApplyMakerDefaults(Sim().DefSetBuf);
    BaseBoard_System_ReStart();
}

void DefSet::DefSet_System_End() { hide(); }

void DefSet::closeEvent(QCloseEvent* e) {
    // The close box discards the window; the next opening lays it out anew.
    QDialog::closeEvent(e);
    if (!e->isAccepted()) return;
    if (g_defSet == this) g_defSet = nullptr;
    deleteLater();
}

DefSet& DefSetForm() {
    if (!g_defSet) g_defSet = new DefSet;
    return *g_defSet;
}

}  // namespace ovr

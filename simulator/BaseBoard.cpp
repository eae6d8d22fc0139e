#include "BaseBoard.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <new>
#include <stdexcept>

#include "Beep.h"
#include "Cursors.h"
#include "DefSet.h"
#include "FixedMessageBox.h"
#include "Fonts.h"
#include "GmWin_ORG.h"
#include "Hard.h"
#include "IoKairo.h"
#include "Mail_ORG.h"
#include "MemoKairo.h"
#include "Navi.h"
#include "Notices.h"
#include "Opning.h"
#include "Reg16_ORG.h"
#include "Reg64_ORG.h"
#include "RegHint.h"
#include "WWinGM.h"
#include "settings/SettingsFile.h"
#include "VbColor.h"

namespace ovr {

std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&, const QString&,
                                          QMessageBox::StandardButtons)>
    BaseBoard::MessageBoxHook;
std::function<void(int)> BaseBoard::ExitHook;
std::function<void(QDialog&)> BaseBoard::DialogExecHook;
std::function<void()> BaseBoard::TickHook;
std::function<void()> BaseBoard::RunUpHook;

namespace {

constexpr std::uint32_t VbMenuText = 0x80000007;
constexpr std::uint32_t ButtonBack = 0xC0FFFF;     // tool-bar buttons, RegHintSW closed
constexpr std::uint32_t ButtonSelected = 0xFFFF;   // the selected run-mode button
constexpr std::uint32_t NaviBack = 0xC0C0FF;
constexpr std::uint32_t ModeBarColour = 0x80C0FF;
constexpr std::uint32_t HardClosed = 0xC000;
constexpr std::uint32_t HardShown = 0x9000;
constexpr std::uint32_t RegHintShown = 0x90CFCF;   // &HC0FFFF - &H303030

// The full-width digit of a station, as the switches' captions write it.
QString WideDigit(int n) { return QString(QChar(0xFF10 + n)); }

// The click pointer over every clickable item, the double-click pointer
// over the one that acts on a double-click.
void SetClickable(SwBox* box, bool doubleClick = false) {
    box->setCursor(doubleClick ? DblClickCursor() : ClickCursor());
}

}  // namespace

// ---- Free helpers ----------------------------------------------------------

void MeasureFontSizes(const std::function<int(float)>& heightAt, float (&sizes)[21]) {
    // The candidates in the order the search tries them: single-precision
    // sums, so the 86th (just above 20.0) is never reached.
    float candidates[100];
    int heights[100];
    int count = 0;
    for (float s = 3.0f; s <= 20.0f && count < 100; s = s + 0.2f) {
        candidates[count] = s;
        heights[count] = heightAt(s);
        ++count;
    }
    for (int h = 8; h <= 20; ++h) {
        sizes[h] = 0.0f;
        for (int i = 0; i < count; ++i) {
            if (heights[i] == h) {
                sizes[h] = candidates[i] + 0.2f;
                break;
            }
        }
    }
}

int FailureNumber(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
        return 0;
    } catch (const std::bad_alloc&) {
        return 7;
    } catch (const std::out_of_range&) {
        return 9;
    } catch (const std::overflow_error&) {
        return 6;
    } catch (const std::underflow_error&) {
        return 6;
    } catch (const std::range_error&) {
        return 6;
    } catch (const std::invalid_argument&) {
        return 5;
    } catch (const std::domain_error&) {
        return 5;
    } catch (const std::length_error&) {
        return 5;
    } catch (const std::ios_base::failure&) {
        return 57;
    } catch (const SettingsFileError&) {
        return 57;
    } catch (const std::exception&) {
        return 51;
    } catch (...) {
        return -1;
    }
}

QString CloseQuestionText() { return QString::fromUtf8("RiruvOZ　アプリケーションを終了しますか ?"); }

QString FerrorText() {
    return QString::fromUtf8(" 設定ファイルまたは設定ファイルが保存されているフォルダーに異常があります。") + QChar(13) +
           QString::fromUtf8(" オリジナルディスクから　OvrinVDef.txt　をプログラムの入っているフォルダーにコピーしてください。 ");
}

QString PrgErrorText(int number) {
    // The number as the runtime writes it: a blank before a number that is
    // not negative, "-" before one that is.
    const QString num = (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
    return QString::fromUtf8(" アプリケーションに予期せぬエラーが発生しました。") + num + QChar(13) +
           QString::fromUtf8(" .........アプリケーションは、強制終了します。 ");
}

QString BoxText(QString text) { return text.replace(QChar(13), QChar(10)); }

// ---- Construction ----------------------------------------------------------

BaseBoard::BaseBoard(QWidget* parent) : QMainWindow(parent) {
    RegisterFontSubstitutions();
    setWindowTitle(QString::fromUtf8("　Zeriz-ＶS"));
    setCursor(Qt::ArrowCursor);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBox_ = new QWidget(central);
    toolBox_->setObjectName("ToolBox");
    toolBox_->setAutoFillBackground(true);
    mainSwArea_ = new QWidget(central);
    mainSwArea_->setObjectName("MainSwArea");
    mainSwArea_->setAutoFillBackground(true);
    mdi_ = new QMdiArea(central);
    mdi_->setBackground(VbColor(VbWindowText));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(toolBox_);
    layout->addWidget(mainSwArea_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    QPalette pal = toolBox_->palette();
    pal.setColor(QPalette::Window, VbColor(VbWindowText));
    toolBox_->setPalette(pal);
    pal = mainSwArea_->palette();
    pal.setColor(QPalette::Window, VbColor(VbMenuText));
    mainSwArea_->setPalette(pal);
    // The typeface the font-size table is measured in.
    mainSwArea_->setFont(VbFont(MsPGothic, 9));
    mainSwArea_->setEnabled(false);

    BuildBars();

    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, &BaseBoard::Timer1_Timer);

    Sim().frame = this;
    Sim().mdi = mdi_;
    Sim().net.setFrame(this);
    Sim().net.setPanel(&HardPanelPort());
}

BaseBoard::~BaseBoard() {
    Timer1.stop();
    SimState& s = Sim();
    if (s.frame == this) s.frame = nullptr;
    if (s.net.frame() == this) s.net.setFrame(nullptr);
    for (int n = 1; n <= 3; ++n) {
        for (auto& w : s.GmWin[n])
            if (w) w->dispose();
        for (auto& w : s.MailWin[n])
            if (w) w->dispose();
        if (s.Reg16Win[n]) s.Reg16Win[n]->dispose();
        if (s.Reg64Win[n]) s.Reg64Win[n]->dispose();
    }
    if (reg16Probe_) reg16Probe_->dispose();
    if (reg64Probe_) reg64Probe_->dispose();
    // The other child windows (panel, diagrams, summary) leave the area
    // through their own disposal, so none is torn down while it still
    // watches its sub-window.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* form = qobject_cast<MdiForm*>(sub->widget())) form->dispose();
}

void BaseBoard::BuildBars() {
    auto box = [](QWidget* parent) {
        auto* b = new SwBox(parent);
        return b;
    };
    timeScaleTop_ = box(toolBox_);
    timeScaleTop_->setBackColor(ButtonBack);
    static const char* const tsTips[4] = {" シミュレーション速度　標準 ", " シミュレーション停止 ",
                                          " シミュレーション速度　低速 ", " シミュレーション・ステップ実行 "};
    for (int i = 0; i < 4; ++i) {
        SwBox* b = box(toolBox_);
        b->setBackColor(ButtonBack);
        b->setToolTip(QString::fromUtf8(tsTips[i]));
        SetClickable(b);
        connect(b, &SwBox::clicked, this, [this, i] { TimeScale_Click(i); });
        timeScale_[static_cast<size_t>(i)] = b;
    }
    allWinClose_ = box(toolBox_);
    allWinClose_->setBackColor(ButtonBack);
    allWinClose_->setToolTip(QString::fromUtf8(" 全てのメモリ窓を閉じます "));
    connect(allWinClose_, &SwBox::clicked, this, &BaseBoard::AllWinClose_Click);
    defoltSet_ = box(toolBox_);
    defoltSet_->setBackColor(ButtonBack);
    defoltSet_->setToolTip(QString::fromUtf8(" シミュレーターの初期状態をカスタマイズ "));
    connect(defoltSet_, &SwBox::clicked, this, &BaseBoard::DefoltSet_Click);
    versionSW_ = box(toolBox_);
    versionSW_->setBackColor(ButtonBack);
    versionSW_->setToolTip(QString::fromUtf8(" オープニング表示呼出 "));
    connect(versionSW_, &SwBox::clicked, this, &BaseBoard::VersionSW_Click);
    navi_ = box(toolBox_);
    navi_->setBackColor(NaviBack);
    navi_->setToolTip(QString::fromUtf8(" 操作手順やシステムのご案内 "));
    connect(navi_, &SwBox::doubleClicked, this, &BaseBoard::Navi_DblClick);
    for (SwBox* b : {allWinClose_, defoltSet_, versionSW_}) SetClickable(b);
    SetClickable(navi_, true);
    for (SwBox* b : {allWinClose_, defoltSet_, versionSW_, navi_}) b->setBorder(true);
    for (SwBox* b : {timeScaleTop_, timeScale_[0], timeScale_[1], timeScale_[2], timeScale_[3], allWinClose_,
                     defoltSet_, versionSW_, navi_})
        b->setForeColor(VbWindowText);

    hardSW_ = box(mainSwArea_);
    hardSW_->setToolTip(QString::fromUtf8(" ハードウエアの表示と制御 "));
    hardSW_->setForeColor(VbButtonText);
    SetClickable(hardSW_);
    connect(hardSW_, &SwBox::clicked, this, &BaseBoard::HardSW_Click);
    static const char* const swTips[7] = {
        " Ｎｏ．%1　ZER５７内部表示、一括前面へ ",
        " Ｎｏ．%1　ZER５７内部のグローバル・メモリー・プライマリィ・ウインドの呼び出し ",
        " Ｎｏ．%1　ZER５７内部のグローバル・メモリー・セカンダリー・ウインドの呼び出し ",
        " Ｎｏ．%1　ZER５７内部の１６ビット構成レジスタの表示と書換え ",
        " Ｎｏ．%1　ZER５７内部の６４ビット構成レジスタの表示と書換え ",
        " Ｎｏ．%1　ZER５７内部のメール送信バッファを開きます ",
        " Ｎｏ．%1　ZER５７内部のメール受信バッファを開きます "};
    for (int i = 0; i < 21; ++i) {
        SwBox* b = box(mainSwArea_);
        b->setToolTip(QString::fromUtf8(swTips[i % 7]).arg(WideDigit(i / 7 + 1)));
        b->setForeColor(VbWindowText);
        SetClickable(b);
        connect(b, &SwBox::clicked, this, [this, i] { WinSW_Click(i); });
        winSW_[static_cast<size_t>(i)] = b;
    }
    regHintSW_ = box(mainSwArea_);
    regHintSW_->setToolTip(QString::fromUtf8(" レジスタ・サマリーの表示 "));
    regHintSW_->setForeColor(VbButtonText);
    SetClickable(regHintSW_);
    connect(regHintSW_, &SwBox::clicked, this, &BaseBoard::RegHintSW_Click);
}

// ---- Start-up --------------------------------------------------------------

float BaseBoard::FS(int h) const { return Sim().FontSizes[h]; }

int BaseBoard::ReadFontHeight(float size) const {
    QFont f = mainSwArea_->font();
    f.setPointSizeF(static_cast<double>(size));
    return QFontMetrics(f, mainSwArea_).height();
}

void BaseBoard::Form_Initialize() { Form_Initialize(SettingsFilePath()); }

void BaseBoard::Form_Initialize(const std::string& settingsPath) {
    SimState& s = Sim();
    // 1. The stations' colours.
    s.WinBackColor[1] = 0xF0FFFF;
    s.WinBackColor[2] = 0xF6FFE9;
    s.WinBackColor[3] = 0xFFF2FF;
    // 2. The whole screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    // 3. The bars' heights.
    toolBox_->setFixedHeight(23);
    mainSwArea_->setFixedHeight(44);
    // 4. The font-size table.
    MeasureFontSizes([this](float size) { return ReadFontHeight(size); }, s.FontSizes);
    // 5. The bars.
    MainSwArea_Layout();
    ToolBox_Layout();
    // 6. Show the frame.
    showMaximized();
    // 7. One object in every element of the window arrays.
    for (int n = 1; n <= 3; ++n) {
        for (auto& w : s.GmWin[n]) {
            if (w) w->dispose();
            w = new GmWin_ORG;
        }
        if (s.Reg16Win[n]) s.Reg16Win[n]->dispose();
        s.Reg16Win[n] = new Reg16_ORG;
        if (s.Reg64Win[n]) s.Reg64Win[n]->dispose();
        s.Reg64Win[n] = new Reg64_ORG;
        for (auto& w : s.MailWin[n]) {
            if (w) w->dispose();
            w = new Mail_ORG;
        }
    }
    // 8. The settings phase.
    try {
        DefSet_Setting_from_File(settingsPath, s.DefSetBuf);
    } catch (const FatalExit&) {
        throw;
    } catch (const std::exception&) {
        FERROR();
    }
    // 9. The run-up phase.
    try {
        if (RunUpHook) RunUpHook();
        s.net.LSI_Power_On_Preset();
        s.net.LSI_System_Reset();
        OpenPerSettings();
        TimeScale_Click(5);
        mainSwArea_->setEnabled(true);
        s.NaviActive = VbFalse;
        Opning& splash = OpningForm();
        splash.showModal();
        Timer1.start();
    } catch (const FatalExit&) {
        throw;
    } catch (...) {
        PRG_ERROR(FailureNumber(std::current_exception()));
    }
}

void BaseBoard::OpenPerSettings() {
    const DefSetBufT& d = Sim().DefSetBuf;
    if (d.OpenHard) HardSW_Click();
    if (d.OpneKairo) {
        Integer which = d.KairoCPU ? 1 : 4;
        Hard_B_ZRT57_DblClick(which);
    }
    for (int n = 1; n <= 3; ++n) {
        if (d.OpenReg16[n]) Open_Reg16(n);
        if (d.OpenReg64[n]) Open_Reg64(n);
    }
    if (d.OpenHint) RegHintSW_Click();
    for (int n = 1; n <= 3; ++n)
        if (d.OpenGmpw[n]) Open_GMPW(n);
}

// ---- Restart ---------------------------------------------------------------

void BaseBoard::System_ReStart() {
    SimState& s = Sim();
    Timer1.stop();
    AllWinClose_Click();
    if (s.HardOpen) {
        HardForm().hideForm();
        s.HardOpen = VbFalse;
        s.HardSWColor = HardClosed;
        MainSwArea_Paint();
    }
    if (s.RegHintOpen) {
        Integer cancel = 0;
        RegHintForm().Form_Unload(cancel);
    }
    if (s.MemoKairoOpen) {
        MemoKairoForm().hideForm();
        s.MemoKairoOpen = VbFalse;
    }
    if (s.IoKairoOpen) {
        IoKairoForm().hideForm();
        s.IoKairoOpen = VbFalse;
    }
    s.net.LSI_System_Reset();
    OpenPerSettings();
    TimeScale_Click(5);
    mainSwArea_->setEnabled(true);
    Timer1.start();
}

// ---- Exit ------------------------------------------------------------------

QMessageBox::StandardButton BaseBoard::Ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons) {
    if (MessageBoxHook) return MessageBoxHook(icon, title, text, buttons);
    return FixedMessageBox::Ask(isVisible() ? this : nullptr, icon, title, BoxText(text), buttons);
}

void BaseBoard::EndProcess(int code) {
    if (ExitHook) {
        ExitHook(code);
        throw FatalExit{code != 0, code};
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

void BaseBoard::SystemEnd_All() {
    AreaNgMsg_System_End();
    DefSetForm().System_End();
    JustMsg_System_End();
    NaviWindow_System_End();
    NaviListWindow_System_End();
    Opning_System_End();
    RlockComment_System_End();
}

void BaseBoard::Form_QueryUnload(Integer& Cancel, Integer) {
    const auto answer = Ask(QMessageBox::Question, windowTitle(), CloseQuestionText(),
                            QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        Cancel = VbTrue;
        return;
    }
    SystemEnd_All();
    // The GM write dialog hides last; then the process ends.
    WWinGMForm().hide();
    if (ExitHook) {
        ExitHook(0);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void BaseBoard::closeEvent(QCloseEvent* e) {
    Integer cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel) e->ignore();
    else e->accept();
}

void BaseBoard::FERROR() {
    Ask(QMessageBox::NoIcon, QString(), FerrorText(), QMessageBox::Ok);
    WWinGMForm().hide();
    EndProcess(1);
}

void BaseBoard::PRG_ERROR(int number) {
    Ask(QMessageBox::NoIcon, QString(), PrgErrorText(number), QMessageBox::Ok);
    WWinGMForm().hide();
    EndProcess(1);
}

// ---- Run control -----------------------------------------------------------

void BaseBoard::Tick() {
    ++ticks_;
    if (TickHook) TickHook();
    else Sim().net.LSI_Step();
}

void BaseBoard::TimeScale_Click(int Index) {
    SimState& s = Sim();
    if (Index != s.RunMode) {
        if (Index > 3 || Index < 0) Index = 0;
        for (std::uint32_t& c : TimeScaleColor) c = ButtonBack;
        TimeScaleColor[Index] = ButtonSelected;
        for (int i = 0; i < 4; ++i) timeScale_[static_cast<size_t>(i)]->setBackColor(TimeScaleColor[i]);
        s.RunMode = static_cast<Integer>(Index);
        if (Index == 0) {
            ModeBarStep = 30;
            Timer1.setInterval(20);
        } else {
            ModeBarStep = 5;
            Timer1.setInterval(300);
        }
        ToolBox_Paint();
        ModeBar_Step();
    }
    if (Index == 3) OneTimeBurst();
}

void BaseBoard::OneTimeBurst() {
    ovr::Beep();
    const Network& net = Sim().net;
    unsigned m = 0;
    for (int st = 1; st <= 3; ++st) {
        const unsigned bps = net.RegL(st, Reg::BCR) & 0xC0u;
        if (bps > m) m = bps;
    }
    int ticks = 0;
    switch (m) {
    case 0xC0: ticks = 1; break;
    case 0x80: ticks = 2; break;
    case 0x40: ticks = 4; break;
    default: ticks = 0; break;
    }
    for (int i = 0; i < ticks; ++i) Tick();
    ModeBar_Step();
}

void BaseBoard::Timer1_Timer() {
    // A modal notice opened from a refresh runs a nested event loop in which
    // this timer keeps firing: such an event is dropped.
    if (inTimer_) {
        ++timerDropped_;
        return;
    }
    inTimer_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTimer_};
    ++timerEvents_;
    SimState& s = Sim();
    switch (s.RunMode) {
    case 0:
        for (int slot = 0; slot <= 78; ++slot)
            if (s.RunMode == 0) Tick();
        ModeBar_Step();
        MemWin_Refresh();
        break;
    case 2:
        Tick();
        ModeBar_Step();
        MemWin_Refresh();
        break;
    default:
        MemWin_Refresh();
        break;
    }
}

void BaseBoard::ModeBar_Step() {
    if (ModeBarPos + ModeBarStep < 120) ModeBarPos += ModeBarStep;
    else ModeBarPos = 0;
    timeScaleTop_->setBar(QRect(ModeBarPos, 0, ModeBarStep + 1, 23), ModeBarColour);
}

void BaseBoard::MemWin_Refresh() {
    SimState& s = Sim();
    ++refreshes_;
    for (int n = 1; n <= 3; ++n) {
        if (s.GmWinOpen[n][0] && s.GmWin[n][0]) s.GmWin[n][0]->GM_Refresh();
        if (s.GmWinOpen[n][1] && s.GmWin[n][1]) s.GmWin[n][1]->GM_Refresh();
        if (s.Reg16WinOpen[n] && s.Reg16Win[n]) s.Reg16Win[n]->Reg16_Refresh();
        if (s.Reg64WinOpen[n] && s.Reg64Win[n]) s.Reg64Win[n]->Reg64_Refresh();
    }
}

// ---- The bars ----------------------------------------------------------------

void BaseBoard::MainSwArea_Layout() {
    SimState& s = Sim();
    // 1. The stations' closed colours.
    for (int i = 0; i < 21; ++i) s.WinSWColor[i] = s.WinBackColor[i / 7 + 1];
    // 2. Fonts, places and sizes.
    hardSW_->setFont(VbFont(MsPGothic, FS(16), true));
    hardSW_->setGeometry(0, 0, 50, 43);
    struct Item {
        int dx, y, w, h, fs;
        bool bold;
    };
    static const Item items[7] = {
        {0, 0, 169, 20, 15, true},  {0, 21, 44, 22, 12, true},   {45, 21, 34, 22, 11, false},
        {80, 21, 44, 22, 12, true}, {125, 21, 44, 22, 12, true}, {170, 0, 44, 44, 12, true},
        {215, 0, 54, 44, 12, true}};
    for (int i = 0; i < 21; ++i) {
        const int n = i / 7 + 1;
        const int x0 = 60 + 280 * (n - 1);
        const Item& it = items[i % 7];
        SwBox* b = winSW_[static_cast<size_t>(i)];
        b->setFont(VbFont(MsPGothic, FS(it.fs), it.bold));
        b->setGeometry(x0 + it.dx, it.y, it.w, it.h);
    }
    regHintSW_->setFont(VbFont(MsPGothic, FS(13), true));
    regHintSW_->setGeometry(900, 0, 60, 43);
    MainSwArea_Paint();
}

void BaseBoard::ToolBox_Layout() {
    const QFont f13 = VbFont(MsPGothic, FS(13), true);
    // 1, 2. The run indicator and its label.
    for (SwBox* b : {timeScaleTop_, timeScale_[0], timeScale_[1], timeScale_[2], timeScale_[3]}) b->setFont(f13);
    timeScaleTop_->setGeometry(0, 0, 120, 22);
    timeScaleTop_->setLabel(QStringLiteral("Simulator Mode"), QRect(0, 3, 120, 17));
    // 3, 4. The run-mode buttons.
    const int w = timeScale_[3]->textWidth(QStringLiteral(" Slow "));
    const int w3 = timeScale_[3]->textWidth(QStringLiteral(" 1-Time "));
    timeScale_[0]->setGeometry(121, 0, w, 22);
    timeScale_[1]->setGeometry(122 + w, 0, w, 22);
    timeScale_[2]->setGeometry(123 + 2 * w, 0, w, 22);
    timeScale_[3]->setGeometry(124 + 3 * w, 0, w3, 22);
    // 5. The command buttons, each 8 px right of the one before.
    const SwBox* prev = timeScale_[3];
    static const char* const captions[4] = {" Memory Window All Close ", " Simulator Default Set ", " Version ",
                                            " Navigator "};
    SwBox* const buttons[4] = {allWinClose_, defoltSet_, versionSW_, navi_};
    for (int i = 0; i < 4; ++i) {
        SwBox* b = buttons[i];
        b->setFont(f13);
        const int width = b->textWidth(QString::fromLatin1(captions[i]));
        b->setGeometry(prev->x() + prev->width() + 8, 0, width, 22);
        prev = b;
    }
    ToolBox_Paint();
}

void BaseBoard::MainSwArea_Paint() {
    SimState& s = Sim();
    // The switches take their present colours (a new colour wipes the box).
    for (int i = 0; i < 21; ++i) winSW_[static_cast<size_t>(i)]->setBackColor(s.WinSWColor[i]);
    hardSW_->setBackColor(s.HardSWColor);
    regHintSW_->setBackColor(s.RegHintSWColor);

    auto centred = [](SwBox* b, const QString& text, double y) {
        b->Print((b->clientWidth() - b->textWidth(text)) / 2.0, y, text);
    };
    // 1. The station titles, all at the first one's offset.
    const QString title1 = QString::fromUtf8("MEM-Mode Ｎｏ．１");
    const double x = (winSW_[0]->clientWidth() - winSW_[0]->textWidth(title1)) / 2.0;
    for (int n = 1; n <= 3; ++n) {
        SwBox* b = winSW_[static_cast<size_t>(WinSwIndex(n, 0))];
        b->Cls();
        b->Print(x, 2, QString::fromUtf8("MEM-Mode Ｎｏ．") + WideDigit(n));
    }
    // 2. The window switches.
    for (int n = 1; n <= 3; ++n) {
        for (int kind = 1; kind <= 6; ++kind) {
            SwBox* b = winSW_[static_cast<size_t>(WinSwIndex(n, kind))];
            b->Cls();
            switch (kind) {
            case 1: centred(b, QStringLiteral("GMPW"), 6); break;
            case 2: centred(b, QStringLiteral("GMSW"), 7); break;
            case 3: centred(b, QStringLiteral("Reg.16"), 6); break;
            case 4: centred(b, QStringLiteral("Reg.64"), 6); break;
            case 5:
                centred(b, QStringLiteral("Mail"), 9);
                centred(b, QStringLiteral("Send"), 26);
                break;
            default:
                centred(b, QStringLiteral("Mail"), 9);
                centred(b, QStringLiteral("Receive"), 26);
                break;
            }
        }
    }
    // 3. The register summary's switch; 4. the panel's.
    regHintSW_->Cls();
    centred(regHintSW_, QStringLiteral("Register"), 8);
    centred(regHintSW_, QStringLiteral("Hint"), 25);
    hardSW_->Cls();
    centred(hardSW_, QStringLiteral("HARD"), 13);
}

void BaseBoard::ToolBox_Paint() {
    static const char* const captions[8] = {"Run", "Stop", "Slow", "1-Time", "Memory Window All Close",
                                            "Simulator Default Set", "Version", "Navigator"};
    SwBox* const boxes[8] = {timeScale_[0], timeScale_[1], timeScale_[2], timeScale_[3],
                             allWinClose_, defoltSet_, versionSW_, navi_};
    for (int i = 0; i < 8; ++i) {
        SwBox* b = boxes[i];
        const QString text = QString::fromLatin1(captions[i]);
        b->Cls();
        b->Print(std::nearbyint((b->clientWidth() - b->textWidth(text)) / 2.0), 4, text);
    }
}

void BaseBoard::Navi_DblClick() {
    if (Sim().NaviActive) {
        // The tour is running: without a task bar a minimised guide window
        // could not be found again, so the button brings it back.
        if (NaviWindow* guide = NaviWindowNow(); guide && guide->isMinimized()) guide->showNormal();
        return;
    }
    Sim().NaviActive = VbTrue;
    NaviListWindow_Form_Refresh();
}

// ---- Window opening and closing --------------------------------------------

template <class W>
W* BaseBoard::NewWindow(QPointer<W>& slot, const QString& tag) {
    if (slot) slot->dispose();
    W* w = new W;
    slot = w;
    w->setTag(tag);
    w->Form_Setup();
    return w;
}

QSize BaseBoard::Reg16Size() {
    if (!reg16Probe_) {
        reg16Probe_ = new Reg16_ORG;
        reg16Probe_->setTag(QStringLiteral("1"));
    }
    return QSize(reg16Probe_->outerWidth(), reg16Probe_->outerHeight());
}

QSize BaseBoard::Reg64Size() {
    if (!reg64Probe_) {
        reg64Probe_ = new Reg64_ORG;
        reg64Probe_->setTag(QStringLiteral("1"));
    }
    return QSize(reg64Probe_->outerWidth(), reg64Probe_->outerHeight());
}

void BaseBoard::WinSW_Click(int Index) {
    if (Index < 0 || Index > 20) return;
    const int n = Index / 7 + 1;
    switch (Index % 7) {
    case 0: Station_ToFront(n); break;
    case 1: Open_GMPW(n); break;
    case 2: Open_GMSW(n); break;
    case 3: Open_Reg16(n); break;
    case 4: Open_Reg64(n); break;
    case 5: Open_MailSend(n); break;
    default: Open_MailReceive(n); break;
    }
}

void BaseBoard::Station_ToFront(int n) {
    SimState& s = Sim();
    if (s.MailWinOpen[n][2] && s.MailWin[n][2]) s.MailWin[n][2]->focusForm();
    if (s.MailWinOpen[n][1] && s.MailWin[n][1]) s.MailWin[n][1]->focusForm();
    if (s.MailWinOpen[n][0] && s.MailWin[n][0]) s.MailWin[n][0]->focusForm();
    if (s.Reg64WinOpen[n] && s.Reg64Win[n]) s.Reg64Win[n]->focusForm();
    if (s.Reg16WinOpen[n] && s.Reg16Win[n]) s.Reg16Win[n]->focusForm();
    if (s.GmWinOpen[n][1] && s.GmWin[n][1]) s.GmWin[n][1]->focusForm();
    if (s.GmWinOpen[n][0] && s.GmWin[n][0]) s.GmWin[n][0]->focusForm();
}

void BaseBoard::Open_GMPW(int n) {
    SimState& s = Sim();
    if (!s.GmWinOpen[n][0]) {
        SetWinSwOpen(n, 1, true);
        MainSwArea_Paint();
        GmWin_ORG* w = NewWindow(s.GmWin[n][0], QString::number(n) + "0");
        w->setTopLeft(133, 476 * (n - 1));
        w->showForm();
    }
    if (s.GmWin[n][0]) s.GmWin[n][0]->focusForm();
}

void BaseBoard::Open_GMSW(int n) {
    SimState& s = Sim();
    if (!s.GmWinOpen[n][1]) {
        SetWinSwOpen(n, 2, true);
        MainSwArea_Paint();
        GmWin_ORG* w = NewWindow(s.GmWin[n][1], QString::number(n) + "1");
        w->setTopLeft(326, 476 * (n - 1));
        w->showForm();
    }
    if (s.GmWin[n][1]) s.GmWin[n][1]->focusForm();
}

void BaseBoard::Open_Reg16(int n) {
    SimState& s = Sim();
    if (!s.Reg16WinOpen[n]) {
        SetWinSwOpen(n, 3, true);
        MainSwArea_Paint();
        Reg16_ORG* w = NewWindow(s.Reg16Win[n], QString::number(n));
        const int panelW = HardForm().outerWidth();
        w->setTopLeft(0, panelW + (n - 1) * Reg16Size().width());
        w->showForm();
    }
    if (s.Reg16Win[n]) s.Reg16Win[n]->focusForm();
}

void BaseBoard::Open_Reg64(int n) {
    SimState& s = Sim();
    if (!s.Reg64WinOpen[n]) {
        SetWinSwOpen(n, 4, true);
        MainSwArea_Paint();
        Reg64_ORG* w = NewWindow(s.Reg64Win[n], QString::number(n));
        const int top = (Reg16Size().height() - 4) + (n - 1) * (Reg64Size().height() - 4);
        w->setTopLeft(top, HardForm().outerWidth());
        w->showForm();
    }
    if (s.Reg64Win[n]) s.Reg64Win[n]->focusForm();
}

void BaseBoard::Open_MailSend(int n) {
    SimState& s = Sim();
    if (!s.MailWinOpen[n][0]) {
        SetWinSwOpen(n, 5, true);
        MainSwArea_Paint();
        Mail_ORG* w = NewWindow(s.MailWin[n][0], QString::number(n) + "0");
        w->setTopLeft(60 + 43 * (n - 1), 210 * (n - 1));
        w->showForm();
    }
    if (s.MailWin[n][0]) s.MailWin[n][0]->focusForm();
}

void BaseBoard::Open_MailReceive(int n) {
    SimState& s = Sim();
    if (!s.MailWinOpen[n][1] && !s.MailWinOpen[n][2]) {
        SetWinSwOpen(n, 6, true);
        MainSwArea_Paint();
    }
    static const int tops[3] = {0, 420, 580};
    for (int k = 1; k <= 2; ++k) {
        if (!s.MailWinOpen[n][k]) {
            Mail_ORG* w = NewWindow(s.MailWin[n][k], QString::number(n) + QString::number(k));
            w->setTopLeft(tops[k], 210 * (n - 1));
            w->showForm();
        }
        if (s.MailWin[n][k]) s.MailWin[n][k]->focusForm();
    }
}

void BaseBoard::HardSW_Click() {
    SimState& s = Sim();
    Hard& panel = HardForm();
    if (s.HardOpen) {
        panel.focusForm();
        return;
    }
    s.HardSWColor = HardShown;
    MainSwArea_Paint();
    s.HardOpen = VbTrue;
    panel.setTopLeft(0, 0);
    panel.showForm();
    panel.focusForm();
}

void BaseBoard::RegHintSW_Click() {
    SimState& s = Sim();
    RegHint& hint = RegHintForm();
    if (!s.RegHintOpen) {
        s.RegHintSWColor = RegHintShown;
        MainSwArea_Paint();
        hint.setTab(s.HintTab);
        hint.setTopLeft(70, 705);
        s.RegHintOpen = VbTrue;
        hint.showForm();
    }
    hint.focusForm();
}

void BaseBoard::AllWinClose_Click() {
    SimState& s = Sim();
    for (int n = 1; n <= 3; ++n) {
        Integer cancel = 0;
        if (s.MailWinOpen[n][2] && s.MailWin[n][2]) s.MailWin[n][2]->Form_Unload(cancel = 0);
        if (s.MailWinOpen[n][1] && s.MailWin[n][1]) s.MailWin[n][1]->Form_Unload(cancel = 0);
        if (s.MailWinOpen[n][0] && s.MailWin[n][0]) s.MailWin[n][0]->Form_Unload(cancel = 0);
        if (s.Reg64WinOpen[n] && s.Reg64Win[n]) s.Reg64Win[n]->Form_Unload(cancel = 0);
        if (s.Reg16WinOpen[n] && s.Reg16Win[n]) s.Reg16Win[n]->Form_Unload(cancel = 0);
        if (s.GmWinOpen[n][1] && s.GmWin[n][1]) s.GmWin[n][1]->Form_Unload(cancel = 0);
        if (s.GmWinOpen[n][0] && s.GmWin[n][0]) s.GmWin[n][0]->Form_Unload(cancel = 0);
    }
}

void BaseBoard::DefoltSet_Click() {
    try {
        DefSet& dialog = DefSetForm();
        dialog.DefSet_BufToDisp();
        if (DialogExecHook) DialogExecHook(dialog);
        else dialog.exec();
    } catch (const FatalExit&) {
        throw;
    } catch (...) {
        PRG_ERROR(FailureNumber(std::current_exception()));
    }
}

void BaseBoard::VersionSW_Click() {
    Opning& splash = OpningForm();
    splash.Timer1.setInterval(4000);
    splash.Timer1.start();
    splash.showModal();
}

// ---- The core's side -------------------------------------------------------

void BaseBoard::Beep() { ovr::Beep(); }

bool BaseBoard::RegHintOpen() const { return Sim().RegHintOpen != 0; }

void BaseBoard::RegHint_Set_Tab(int t) {
    RegHintForm().setTab(t);
    Sim().HintTab = static_cast<Integer>(t);
}

}  // namespace ovr

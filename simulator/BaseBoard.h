// The simulator's frame: the main window with its tool bar (ToolBox), its
// window-switch bar (MainSwArea) and the multiple-document area of the
// station windows, the main timer that drives the network, the start-up,
// the restart, the close question and the two fatal exits.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "Ports.h"
#include "SimGlobals.h"
#include "SwBox.h"

class QMdiArea;
class QDialog;

namespace ovr {

class Reg16_ORG;
class Reg64_ORG;

// Fills FontSizes(8..20) from heightAt(size), the text height in pixels at
// a point size: each h gets 0.2 above the first candidate 3.0, 3.2, ... 19.8
// (single-precision sums) at which the height is h, 0 when none is.
void MeasureFontSizes(const std::function<int(float)>& heightAt, float (&sizes)[21]);

// The number the unexpected-error exit shows for a failure:
//   7 out of memory (std::bad_alloc)
//   9 index out of range (std::out_of_range)
//   6 overflow (std::overflow_error, std::underflow_error, std::range_error)
//   5 invalid argument (std::invalid_argument, std::domain_error, std::length_error)
//  57 file or device input/output (std::ios_base::failure, SettingsFileError)
//  51 any other std::exception
//  -1 anything else
int FailureNumber(std::exception_ptr failure);

// The texts of the close question and the two fatal messages (a carriage
// return, character 13, between the two lines of a fatal message).
QString CloseQuestionText();
QString FerrorText();
QString PrgErrorText(int number);
// A message's text as the message box shows it: each carriage return a line
// end.
QString BoxText(QString text);

class BaseBoard : public QMainWindow, public FrameServices, public FramePort {
    Q_OBJECT
public:
    explicit BaseBoard(QWidget* parent = nullptr);
    ~BaseBoard() override;

    // ---- Start-up, restart, exit ----------------------------------------
    // Runs the start-up once, after construction: lays out and shows the
    // frame, reads the settings file (default: OvrinVDef.txt in the current
    // directory), resets the network, opens what the settings name, selects
    // Run, shows the splash and starts the main timer. A failure ends the
    // program through a fatal exit.
    void Form_Initialize();
    void Form_Initialize(const std::string& settingsPath);
    void System_ReStart();
    // The close question; Cancel set to -1 keeps the program running.
    void Form_QueryUnload(Integer& Cancel, Integer UnloadMode);
    [[noreturn]] void FERROR();
    [[noreturn]] void PRG_ERROR(int number);

    // ---- Run control and the main timer ---------------------------------
    void TimeScale_Click(int Index);
    void Timer1_Timer();
    void ModeBar_Step();
    void MemWin_Refresh();

    // ---- The bars -------------------------------------------------------
    void MainSwArea_Layout();
    void ToolBox_Layout();
    void MainSwArea_Paint();
    void ToolBox_Paint();
    void Navi_DblClick();

    // ---- Window opening and closing -------------------------------------
    void WinSW_Click(int Index);
    void Station_ToFront(int n);
    void Open_GMPW(int n);
    void Open_GMSW(int n);
    void Open_Reg16(int n);
    void Open_Reg64(int n);
    void Open_MailSend(int n);
    void Open_MailReceive(int n);
    void HardSW_Click();
    void RegHintSW_Click();
    void AllWinClose_Click();
    void DefoltSet_Click();
    void VersionSW_Click();

    // ---- FrameServices and the core's FramePort -------------------------
    void BaseBoard_MainSwArea_Paint() override { MainSwArea_Paint(); }
    void BaseBoard_TimeScale_Click(int index) override { TimeScale_Click(index); }
    void BaseBoard_System_ReStart() override { System_ReStart(); }
    [[noreturn]] void BaseBoard_FERROR() override { FERROR(); }
    [[noreturn]] void BaseBoard_PRG_ERROR(int number) override { PRG_ERROR(number); }
    void Beep() override;
    bool RegHintOpen() const override;
    void RegHint_Set_Tab(int t) override;

    // ---- State the Parts name -------------------------------------------
    QTimer Timer1;
    int ModeBarPos = 0;
    Integer ModeBarStep = 30;
    std::uint32_t TimeScaleColor[4] = {0xC0FFFF, 0xC0FFFF, 0xC0FFFF, 0xC0FFFF};

    // ---- The widgets ----------------------------------------------------
    QMdiArea* mdiArea() const { return mdi_; }
    QWidget* ToolBox() const { return toolBox_; }
    QWidget* MainSwArea() const { return mainSwArea_; }
    SwBox* TimeScaleTop() const { return timeScaleTop_; }
    // The caption "Simulator Mode" over the running bar.
    QString Label1() const { return timeScaleTop_->label(); }
    SwBox* TimeScale(int i) const { return timeScale_[static_cast<size_t>(i)]; }
    SwBox* AllWinClose() const { return allWinClose_; }
    SwBox* DefoltSet() const { return defoltSet_; }
    SwBox* VersionSW() const { return versionSW_; }
    SwBox* Navi() const { return navi_; }
    SwBox* WinSW(int i) const { return winSW_[static_cast<size_t>(i)]; }
    SwBox* HardSW() const { return hardSW_; }
    SwBox* RegHintSW() const { return regHintSW_; }

    // Ticks run since the frame was made (LSI_Step calls).
    long long tickCount() const { return ticks_; }
    // Timer events handled, and timer events dropped because one was being
    // handled already.
    long long timerEvents() const { return timerEvents_; }
    long long timerEventsDropped() const { return timerDropped_; }
    // Refresh passes over the open memory windows.
    long long refreshCount() const { return refreshes_; }

    // ---- Hooks (tests, benchmarks) --------------------------------------
    // Replaces the message boxes: gets the icon, title, text and buttons,
    // returns the button pressed.
    static std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&, const QString&,
                                                     QMessageBox::StandardButtons)>
        MessageBoxHook;
    // Replaces the end of the process; gets the exit code. When it returns,
    // a fatal exit throws FatalExit.
    static std::function<void(int)> ExitHook;
    // Replaces the modal showing of the settings dialog.
    static std::function<void(QDialog&)> DialogExecHook;
    // Replaces one tick of the network (LSI_Step).
    static std::function<void()> TickHook;
    // Runs at the start of the start-up's run-up phase.
    static std::function<void()> RunUpHook;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildBars();
    void OpenPerSettings();
    void Tick();
    void OneTimeBurst();
    void SystemEnd_All();
    [[noreturn]] void EndProcess(int code);
    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons);
    float FS(int h) const;
    int ReadFontHeight(float size) const;
    template <class W>
    W* NewWindow(QPointer<W>& slot, const QString& tag);
    QSize Reg16Size();
    QSize Reg64Size();

    QMdiArea* mdi_ = nullptr;
    QWidget* toolBox_ = nullptr;
    QWidget* mainSwArea_ = nullptr;
    SwBox* timeScaleTop_ = nullptr;
    std::array<SwBox*, 4> timeScale_{};
    SwBox* allWinClose_ = nullptr;
    SwBox* defoltSet_ = nullptr;
    SwBox* versionSW_ = nullptr;
    SwBox* navi_ = nullptr;
    std::array<SwBox*, 21> winSW_{};
    SwBox* hardSW_ = nullptr;
    SwBox* regHintSW_ = nullptr;

    QPointer<Reg16_ORG> reg16Probe_;
    QPointer<Reg64_ORG> reg64Probe_;

    bool inTimer_ = false;
    long long ticks_ = 0;
    long long timerEvents_ = 0;
    long long timerDropped_ = 0;
    long long refreshes_ = 0;
};

}  // namespace ovr

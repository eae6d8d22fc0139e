// The settings dialog (DefSet) and its overlap warning (AreaNgMsg).
//
// The dialog shows the settings record Sim().DefSetBuf in its controls
// (DefSet_BufToDisp), applies them and restarts the simulation ("今すぐに設定"),
// saves them to the settings file ("設定をファイルに保存"), puts the maker
// defaults back into the record ("メーカー推奨設定値に戻す") or hides ("閉じる").
// Before applying or saving it checks that the own areas chosen in its lists
// do not overlap; if they do, the warning lets the user go back or go on.
#pragma once

#include <QPointer>
#include <array>
#include <functional>

#include "FixedFrameDialog.h"
#include "DefSetBuf.h"
#include "settings/FileAccess.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ovr {

// The overlap warning: created at the first overlap, then only hidden and
// shown again.
class AreaNgMsg : public FixedFrameDialog {
    Q_OBJECT
public:
    explicit AreaNgMsg(QWidget* parent = nullptr);

    // True after "再設定" closed the warning, false after "このまま強制的に実行";
    // false before the first showing; kept between showings.
    bool CANSEL = false;

    // Shows the warning modally; returns when it has been hidden.
    void ShowModal();
    void AreaNgMsg_System_End();

    void KyoukouGO_Click();
    void OKSW_Click();

    QPushButton* KyoukouGO = nullptr;  // "このまま強制的に実行"
    QPushButton* OKSW = nullptr;       // "再設定"

    static const QString Message1;
    static const QString Message2;

protected:
    void paintClient(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// The program's one warning, created on first use.
AreaNgMsg& AreaNgMsgForm();
// Hides the warning if it exists (program exit).
void AreaNgMsg_System_End();

// Tests: when set, the warning is shown without a modal loop and this is
// called in its place; it is expected to click one of the two buttons.
extern std::function<void(AreaNgMsg&)> AreaNgMsgTestHook;

// Tests: when set, a failed save's message goes here instead of a message
// box.
extern std::function<void(const QString&)> SaveErrorTestHook;

class DefSet : public FixedFrameDialog {
    Q_OBJECT
public:
    explicit DefSet(QWidget* parent = nullptr);

    // Every control from the settings record, then the OpneKairo click step.
    void DefSet_BufToDisp();
    // Applies the maker defaults to the record and restarts the simulation.
    // Needs no dialog window.
    static void DefSet_ToMakerDef();
    // Hides the dialog (program exit).
    void DefSet_System_End();
    void System_End() { DefSet_System_End(); }

    // The overlap test on the positions chosen in the lists (not the record):
    // true when two own areas share a GM block.
    bool DefSet_AreaNgCheck() const;

    // The message of a save that failed: which file, and why.
    static QString SaveErrorText(const FileAccessError& e);

    // "00".."3F": upper-case hexadecimal, at least two digits.
    static QString DefSet_Hex2(int value);

    // Button and check-box handlers.
    void NowGo_Click();
    void Save_Click();
    void MakerDefolt_Click();
    void Cancel_Click();
    void OpneKairo_Click();

    // Controls (arrays indexed by station 1..3, SaSel also 4).
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QGroupBox*, 4> FrameMemo{};
    QGroupBox* FrameIO = nullptr;
    QGroupBox* FrameKairo = nullptr;
    std::array<QGroupBox*, 4> FrameDisp{};
    QGroupBox* FrameIstop = nullptr;

    QLabel* Lbps = nullptr;
    std::array<QLabel*, 5> Lsa{};
    std::array<QLabel*, 4> Lown{};
    QLabel* Ldosa = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

    QCheckBox* CableConect = nullptr;
    QCheckBox* Memory00Clear = nullptr;
    QCheckBox* AllStart = nullptr;
    std::array<QCheckBox*, 4> GmBule{};
    QCheckBox* OpenHard = nullptr;
    QCheckBox* OpenHint = nullptr;
    QCheckBox* OpneKairo = nullptr;
    std::array<QCheckBox*, 4> OpenGmpw{};
    std::array<QCheckBox*, 4> OpenReg16{};
    std::array<QCheckBox*, 4> OpenReg64{};
    QCheckBox* JunctionH = nullptr;
    std::array<QCheckBox*, 4> IntStop{};
    QRadioButton* KairoCPU = nullptr;
    QRadioButton* KairoIo = nullptr;

    std::array<QComboBox*, 5> SaSel{};
    std::array<QComboBox*, 4> OwnSel{};
    QComboBox* DoSaSel = nullptr;
    QComboBox* BpsSel = nullptr;

    QPushButton* MakerDefolt = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* NowGo = nullptr;
    QPushButton* Cancel = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void DefSet_DispToBuf();
    // Every field but the maker block from the controls into b.
    void controlsTo(DefSetBufT& b) const;
    // Shows the overlap warning with its left edge leftPx right of the
    // dialog's; returns true when the user chose "再設定".
    bool askAreaNg(int leftPx);
    // Tells the user that the save failed; the dialog stays as it is.
    void showSaveError(const FileAccessError& e);
};

// The program's one settings dialog, created and laid out on first use. The
// close box discards it; the next call creates it again.
DefSet& DefSetForm();

}  // namespace ovr

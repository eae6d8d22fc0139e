// The editor's frame: a maximised multiple-document window with one tool bar
// (MainSwArea) above the child windows. Its start-up shows the splash, opens
// the board, offers once to clear the chip memory, opens the primary GM and
// the 16-bit register window and starts the 50 ms poll, which shows the
// board's SA, OWN, baud rate, monitor mode and MON lamp and has the open
// windows refresh themselves. The tool bar's switches open the child
// windows, the register summary, the board reset and the splash; closing
// asks first, then closes the board handle and ends.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QVector>

#include <array>
#include <cstdint>

#include "OvbChildWindows.h"
#include "OvbTypes.h"
#include "SwBox.h"

class QLabel;
class QMdiArea;

namespace ovb {

// A switch of the tool bar: the frames' switch box, placed and printed in
// twips: a box of one colour without border, with texts (and a rectangle)
// printed into it at twip positions; a click, and for a double-click first
// a click and then the double-click.
class OvbSwitch : public ovr::SwBox {
    Q_OBJECT
public:
    explicit OvbSwitch(QWidget* parent);

    // A new back colour wipes what was printed.
    void setBackColor(std::uint32_t colour);
    // Text width in twips in the switch's font.
    int textWidthTw(const QString& text) const { return textWidth(text) * TwipsPerPx; }
    int widthTw() const { return widthTw_; }
    int heightTw() const { return heightTw_; }
    // Place and size in twips inside the tool bar.
    void setGeometryTw(int left, int top, int width, int height);
    int leftTw() const { return leftTw_; }
    int topTw() const { return topTw_; }

    // What was printed, at twip positions.
    struct Printed {
        int x, y;  // twips
        QString text;
    };
    void Cls();
    void Print(int x, int y, const QString& text);
    // An unfilled rectangle in the text colour, corners in twips.
    void Box(int x1, int y1, int x2, int y2);
    const QVector<Printed>& printed() const { return printed_; }

private:
    int leftTw_ = 0, topTw_ = 0, widthTw_ = 0, heightTw_ = 0;
    QVector<Printed> printed_;
};

class OvbBase : public QMainWindow {
    Q_OBJECT
public:
    explicit OvbBase(QWidget* parent = nullptr);
    ~OvbBase() override;

    // ---- Public operations ------------------------------------------------
    // Closes the board handle, hides the read-lock notice and ends through
    // the GM write dialog's System_End. The poll and the child windows'
    // timers stop first.
    [[noreturn]] void OvbBase_ALL_CLOSE();
    void OvbBase_MainSwArea_Paint();
    void OvbBase_BWin_GMPW_Disp();
    void OvbBase_BWin_Reg16_Disp();

    // ---- Handlers ---------------------------------------------------------
    // Start-up, once: tool bar, splash, board, clear offer, first windows,
    // poll. A fatal case ends the program inside.
    void Form_Load();
    void Timer1_Timer();
    // The close question; Cancel set keeps the editor running. On Yes the
    // program ends inside.
    void Form_QueryUnload(Integer& Cancel);
    void WinSW_Click(int Index);
    void RegHintSW_Click();
    void ResetSW_DblClick();
    void VersionSW_Click();

    // ---- Internal procedures ----------------------------------------------
    void OvbBase_Status_Refresh();
    void OvbBase_MonMask_Build();
    void OvbBase_MainSwArea_Layout();
    void OvbBase_BWin_All_Disp();
    void OvbBase_BWin_GMSW_Disp();
    void OvbBase_BWin_Reg64_Disp();
    void OvbBase_BWin_SendMail_Disp();
    void OvbBase_BWin_RecvMail_Disp();

    // ---- Controls and state -----------------------------------------------
    QWidget* MainSwArea() const { return mainSwArea_; }
    QMdiArea* mdiArea() const { return mdi_; }
    std::array<OvbSwitch*, 7> WinSW{};
    OvbSwitch* RegHintSW = nullptr;
    OvbSwitch* ResetSW = nullptr;
    OvbSwitch* VersionSW = nullptr;
    QLabel* MonLED = nullptr;
    QLabel* MonLEDs = nullptr;
    QLabel* BpsDisp = nullptr;
    QLabel* SaDisp = nullptr;
    QLabel* GmmDisp = nullptr;
    QLabel* OwnDisp = nullptr;
    QTimer Timer1;

    std::uint32_t OpenColor = 0xBFBFA8;
    Byte MonMask[8] = {};
    // What the labels show now (255: nothing yet).
    Byte LastSA = 255, LastOWN = 255, LastBPS = 255, LastGMM = 255;
    // The text colour of the "MON" caption.
    std::uint32_t monTextColour() const { return monTextColour_; }

    // Tests: the chip-memory clear question of start-up, asked and answered.
    static constexpr const char* ClearQuestion =
        "ZER５７内部メモリの００Ｈクリアーを行いますか？。（現在稼動中である場合は、ネットワークが停止します）";
    static constexpr const char* ResetQuestion =
        "ボードのハードウエア・リセットを本当に行いますか？。（現在稼動中である場合は、ネットワークが停止します）";
    static constexpr const char* CloseQuestion = "Rodezavu　アプリケーションを終了しますか ?";

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildToolBar();
    void SetLabelText(QLabel* label, const QString& text);
    void SetMonText(std::uint32_t colour);
    // Opens (or brings forward) one child window at (top, left) twips.
    void OpenChild(ChildKind kind, int sw, int topTw, int leftTw, bool focus = true);
    Flag* OpenFlag(ChildKind kind);
    void Place(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw);

    QWidget* mainSwArea_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    std::uint32_t monTextColour_ = 0x8000000E;
};

// The window-switch bar of the frame, repainted; nothing without a frame.
void OvbBase_MainSwArea_Paint();

// The decimal text of a byte, one blank before 0-9; the byte with only bit n
// clear (n 0-7, else FEH).
QString OvbBase_Dec_Text(Byte value);
Byte OvbBase_Bit_Mask(int n);

}  // namespace ovb

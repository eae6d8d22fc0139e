// The navigator (guided tour): the topic list window NaviListWindow and the
// guide window NaviWindow. The topics and their pages are read from the
// folder "OvNaviData" of the current directory (NaviData.h); starting a topic
// puts the maker defaults into the settings and restarts the simulation, and
// the guide, always on top, shows one page of two lines at a time.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FixedFrameDialog.h"
#include "Zrt57.h"
#include "settings/NaviData.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ovr {

// Index of the topic last clicked in the list; preselected at every opening.
extern Integer NaviListIndex;
// The two lines of each page of the current topic, code page 932 with their
// colour markers.
extern std::array<std::string, 100> NaviLine1;
extern std::array<std::string, 100> NaviLine2;
// Number of pages read from the current topic's page file.
extern Integer NaviPages;

// One line of a page: the text with its red and blue passages, cut off at the
// box's right edge. Takes no mouse input.
class NaviLineBox : public QWidget {
    Q_OBJECT
public:
    explicit NaviLineBox(QWidget* parent = nullptr);
    // Clears the box and shows the line (code page 932, with markers).
    void showLine(const std::string& cp932);
    const std::vector<NaviSegment>& segments() const { return segments_; }
    // The line as shown, markers removed.
    QString plainText() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<NaviSegment> segments_;
    std::vector<QString> texts_;
};

class NaviListWindow : public FixedFrameDialog {
    Q_OBJECT
public:
    explicit NaviListWindow(QWidget* parent = nullptr);

    QListWidget* TITLE = nullptr;     // the topic titles
    QListWidget* FNLIST = nullptr;    // the page-file stems (never shown)
    QPushButton* CanselSW = nullptr;  // "Cancel", "OK" on the error page
    QPushButton* NstartSW = nullptr;  // "Navigation Start"
    QLabel* Label1 = nullptr;

    void NstartSW_Click();
    void CanselSW_Click();
    void TITLE_Click(int index);
    // The error page.
    void NaviListWindow_DataError();

    // True while the window shows its error page.
    bool errorPage() const { return errorPage_; }
    // What is printed on the window's surface, line by line.
    QStringList printedLines() const;

    // Fills the lists from the topic list file; false (lists left empty) on
    // any failure.
    bool readTopicList();
    // The list page: titles, start button, note, "Cancel".
    void showListPage();
    // Shows the window modally; returns when it is hidden.
    void showModal();

protected:
    void paintClient(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Print {
        QString text;
        double xTwips, yTwips;
        QFont font;
    };
    std::vector<Print> prints_;
    bool errorPage_ = false;
};

class NaviWindow : public FixedFrameDialog {
    Q_OBJECT
public:
    explicit NaviWindow(QWidget* parent = nullptr);

    NaviLineBox* SD1 = nullptr;
    NaviLineBox* SD2 = nullptr;
    QPushButton* BackSW = nullptr;     // "Back"
    QPushButton* NextSW = nullptr;     // "Next"
    QPushButton* ToMenuSW = nullptr;   // "to Menu List"
    QPushButton* NaviEndSW = nullptr;  // "Navi 終了"

    // The page shown, 0 .. NaviPages - 1.
    Integer NaviPage = 0;
    bool TopMost = false;

    // Lays the window out, applies the maker defaults with a restart, puts
    // the window at the bottom right, on top, and shows the first page.
    void NaviWindow_Form_Load();
    void NaviWindow_TopMost_Let(bool flag);
    void NaviWindow_PageDisp();

    void NextSW_Click();
    void BackSW_Click();
    void NaviEndSW_Click();
    void ToMenuSW_Click();

    // Clears TopMost and closes (unloads) the window.
    void unload();
    // Puts the window's outer frame 500 twips above the screen's bottom edge
    // and 100 twips left of its right edge (each times the pixel factor).
    void placeBottomRight();

protected:
    void paintClient(QPainter& p) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape does not end the tour; the buttons and the close box do.
    void reject() override {}

private:
    int boxRight_ = 0;
    bool unloading_ = false;
};

// Opens the topic list modally (reading the list file on first use).
void NaviListWindow_Form_Refresh();
// Unloads the list window; clears TopMost and unloads the guide (program exit).
void NaviListWindow_System_End();
void NaviWindow_System_End();

// The windows as they are now (null when not loaded).
NaviListWindow* NaviListWindowNow();
NaviWindow* NaviWindowNow();

// The navigator's data folder: "OvNaviData" in the current directory, or the
// folder given here (tests; empty returns to the current directory).
std::string NaviDataFolder();
void SetNaviDataFolder(const std::string& folder);

// Tests: when set, the list window is shown without a modal loop and this is
// called in its place.
extern std::function<void(NaviListWindow&)> NaviListModalTestHook;

// Tests: deletes both windows at once and clears the navigator's state.
void NaviResetForTests();

}  // namespace ovr

/*
 * Runs a guided tour in two windows that share this file's globals. NaviListWindow_Form_Refresh
 * opens the modal topic list, filling it from the data folder when it is empty; the start button
 * reads the chosen topic's pages into NaviLine1, NaviLine2 and NaviPages, hides the list and
 * builds the guide, which pages through those arrays. Returning to the menu unloads the guide
 * before the list opens, because closing either window clears Sim().NaviActive and opening the
 * list sets it. Both windows hang on QPointers, which turn null when a window is deleted.
 */
#include "Navi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "Beep.h"
#include "Cp932.h"
#include "DefSet.h"
#include "Fonts.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

Integer NaviListIndex = 0;
std::array<std::string, 100> NaviLine1;
std::array<std::string, 100> NaviLine2;
Integer NaviPages = 0;

std::function<void(NaviListWindow&)> NaviListModalTestHook;

namespace {

constexpr std::uint32_t kNaviBack = 0xC0FFFF;
// The list survives a Cancel or a start, merely hidden, and is reused with its entries; its close
// event drops the pointer. The guide is built anew for each start.
QPointer<NaviListWindow> g_list;
QPointer<NaviWindow> g_guide;
std::string g_folderOverride;

// Halves round away from zero. At 15 twips per pixel, 500 twips give 33.33 and so 33 pixels, and
// 100 twips give 6.67 and so 7.
int px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

// A whole number, a half going to the even neighbour.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

QString fromCp932(const std::string& bytes) { return QString::fromStdString(Cp932ToUtf8(bytes)); }

// An ink other than red or blue falls to the default and gets the button text colour.
QColor inkColour(NaviInk ink) {
    switch (ink) {
    case NaviInk::Red: return VbColor(VbRed);
    case NaviInk::Blue: return VbColor(VbBlue);
    default: return VbColor(VbButtonText);
    }
}

// A child widget does not paint its Window colour by itself, so without the auto-fill the palette
// change would not show.
void setBack(QWidget* w, std::uint32_t colour) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VbColor(colour));
    w->setPalette(p);
}

QPushButton* navButton(QWidget* parent, const char* caption, double points, bool bold) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setFont(VbFont(MsPGothic, points, bold));
    // Push buttons in a QDialog are auto-default, so without this the Enter key could click one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QRect screenRect() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1280, 1024);
}

}  // namespace

// The current directory is asked for at each call, so changing it moves the folder. If it cannot
// be found, cwd is empty and the result is the bare relative folder name; no exception leaves
// here.
std::string NaviDataFolder() {
    if (!g_folderOverride.empty()) return g_folderOverride;
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return (cwd / NaviFolderName).string();
}

void SetNaviDataFolder(const std::string& folder) { g_folderOverride = folder; }

NaviListWindow* NaviListWindowNow() { return g_list; }
NaviWindow* NaviWindowNow() { return g_guide; }

// ---------------------------------------------------------------------------
// One line of a page

NaviLineBox::NaviLineBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBack(this, kNaviBack);
}

void NaviLineBox::showLine(const std::string& cp932) {
    // segments_ and texts_ run in parallel: texts_[i] is the converted text of segments_[i], and
    // paintEvent relies on equal lengths. Converting here spares the work at each repaint.
    segments_ = NaviSplitMarkers(cp932);
    texts_.clear();
    for (const NaviSegment& s : segments_) texts_.push_back(fromCp932(s.bytes));
    update();
}

QString NaviLineBox::plainText() const {
    QString s;
    for (const QString& t : texts_) s += t;
    return s;
}

void NaviLineBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QFontMetricsF fm(font());
    double x = 0;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        p.setPen(inkColour(segments_[i].ink));
        // drawText takes the baseline, so the ascent puts the top of the text at the box's upper
        // edge. x stays fractional to join the passages without rounding gaps: with advances of
        // 30.5 and 45, the second starts at 30.5 and the third at 75.5.
        p.drawText(QPointF(x, fm.ascent()), texts_[i]);
        x += fm.horizontalAdvance(texts_[i]);
    }
}

// ---------------------------------------------------------------------------
// The topic list window

NaviListWindow::NaviListWindow(QWidget* parent) : FixedFrameDialog(parent) {
    // The icon, the caption and the close box.
    setTitleIcon(true);
    setCloseBox(true);
    setCaption(QStringLiteral("Navigater List Select"));
    setModal(true);
    setBack(client(), kNaviBack);
    // 8925 x 3015 twips of client area: the controls below fill it exactly.
    setClientSize(px(8925), px(3015));

    TITLE = new QListWidget(client());
    TITLE->setGeometry(px(120), px(480), px(8655), px(1635));
    TITLE->setFont(VbFont(MsPGothic, 11.25));
    QPalette p = TITLE->palette();
    p.setColor(QPalette::Base, Qt::white);
    TITLE->setPalette(p);

    // Serves as storage alone: row i holds the page-file stem for row i of TITLE, so both must be
    // filled in the same order. Its rectangle lies partly over NstartSW, so it has to stay hidden.
    FNLIST = new QListWidget(client());
    FNLIST->setGeometry(px(4440), px(2280), px(2055), px(450));
    FNLIST->setEnabled(false);
    FNLIST->hide();

    CanselSW = navButton(client(), "Cancel", 12, true);
    CanselSW->setGeometry(px(120), px(2280), px(2535), px(495));
    NstartSW = navButton(client(), "Navigation Start", 12, true);
    NstartSW->setGeometry(px(3000), px(2280), px(5775), px(375));

    Label1 = new QLabel(QString::fromUtf8("（※　ナビゲーションのスタート時に、メーカー推奨設定に強制されます）"), client());
    Label1->setFont(VbFont(MsPGothic, 8.25));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setGeometry(px(3000), px(2760), px(5775), px(255));

    // The signal also comes for keyboard moves and for setCurrentRow, not just for mouse clicks.
    connect(TITLE, &QListWidget::currentRowChanged, this, [this](int row) { TITLE_Click(row); });
    connect(CanselSW, &QPushButton::clicked, this, [this] { CanselSW_Click(); });
    connect(NstartSW, &QPushButton::clicked, this, [this] { NstartSW_Click(); });
}

QStringList NaviListWindow::printedLines() const {
    QStringList out;
    for (const Print& p : prints_) out << p.text;
    return out;
}

void NaviListWindow::paintClient(QPainter& p) {
    p.setPen(VbColor(VbWindowText));
    for (const Print& pr : prints_) {
        p.setFont(pr.font);
        const QFontMetricsF fm(pr.font);
        p.drawText(QPointF(pr.xTwips / TwipsPerPixel, pr.yTwips / TwipsPerPixel + fm.ascent()), pr.text);
    }
}

void NaviListWindow::keyPressEvent(QKeyEvent* e) {
    // Escape does not dismiss the list; Cancel and the close box do.
    if (e->key() == Qt::Key_Escape) return;
    FixedFrameDialog::keyPressEvent(e);
}

void NaviListWindow::closeEvent(QCloseEvent* e) {
    // Unload: the navigator is no longer in use, and the window with its
    // lists goes; the next opening reads the list file again.
    Sim().NaviActive = VbFalse;
    // The pointer is dropped before the deferred deletion, so an opening in between builds a new
    // window instead of reusing this one. hide() ends the exec() loop in showModal, which may
    // still be running on this object; that is why the deletion waits for deleteLater.
    if (g_list == this) g_list = nullptr;
    e->accept();
    hide();
    deleteLater();
}

// Undoes everything NaviListWindow_DataError changed, since a reused window may still be in its
// error state from the last opening.
void NaviListWindow::showListPage() {
    errorPage_ = false;
    TITLE->setEnabled(true);
    TITLE->show();
    NstartSW->show();
    NstartSW->setEnabled(true);
    Label1->show();
    CanselSW->setText(QStringLiteral("Cancel"));
    prints_.clear();
    prints_.push_back({QString::fromUtf8("リストの案内項目を選択し、スタートをクリックしてください。"), 200, 100,
                       VbFont(MsPGothic, 10, false)});
    updateClient();
}

// Reached both from a topic list that cannot be read and from a bad page file. The close button
// stays usable under the caption "OK"; the text in prints_ is drawn by paintClient.
void NaviListWindow::NaviListWindow_DataError() {
    Beep();
    errorPage_ = true;
    prints_.clear();
    TITLE->setEnabled(false);
    TITLE->hide();
    Label1->hide();
    const QFont f = VbFont(MsPGothic, 14, true);
    prints_.push_back({QString::fromUtf8("ナビゲーション・データファイルに異常があります。"), 500, 500, f});
    prints_.push_back({QString::fromUtf8("現在、このナビゲーターは使用できません。"), 500, 900, f});
    prints_.push_back({QString::fromUtf8("（マニュアルのインストール手順などを参照してください）"), 500, 1300, f});
    NstartSW->hide();
    NstartSW->setEnabled(false);
    CanselSW->setText(QStringLiteral("OK"));
    updateClient();
}

bool NaviListWindow::readTopicList() {
    NaviTopicList list;
    try {
        // The whole file is parsed into a local list before either widget is touched, so a failure
        // leaves both as they were.
        list = NaviReadTopicList(NaviReadFileInside(NaviDataFolder(), NaviListFileName));
    } catch (const NaviDataError&) {
        // Nothing of a broken list is kept: the next opening reads it again.
        return false;
    }
    if (list.titles.empty()) return false;
    for (const std::string& stem : list.stems) {
        auto* item = new QListWidgetItem(fromCp932(stem));
        // The stem's original bytes are kept beside the converted display text, because
        // NstartSW_Click builds the file name from the bytes.
        item->setData(Qt::UserRole, QByteArray::fromStdString(stem));
        FNLIST->addItem(item);
    }
    // Keeps a row change during the filling from reaching TITLE_Click, which would overwrite the
    // remembered NaviListIndex.
    const QSignalBlocker block(TITLE);
    for (const std::string& title : list.titles) TITLE->addItem(fromCp932(title));
    return true;
}

void NaviListWindow::showModal() {
    if (NaviListModalTestHook) {
        show();
        NaviListModalTestHook(*this);
        return;
    }
    exec();
}

void NaviListWindow::TITLE_Click(int index) {
    // Row -1 means no current row, as after clear(); it is ignored so that the last choice
    // survives.
    if (index >= 0) NaviListIndex = static_cast<Integer>(index);
}

// Hides without closing, so the lists stay filled and the next opening does not read the file
// again, unlike after the close box.
void NaviListWindow::CanselSW_Click() {
    Sim().NaviActive = VbFalse;
    hide();
}

void NaviListWindow::NstartSW_Click() {
    const int index = TITLE->currentRow();
    std::string stem;
    // With no row chosen, or a title without a matching stem, stem stays empty.
    if (index >= 0 && index < FNLIST->count())
        stem = FNLIST->item(index)->data(Qt::UserRole).toByteArray().toStdString();

    // Only a plain file name is opened, and only when it does not lead out
    // of the data folder.
    NaviPageFile pages;
    // Starts as a failure, so a stem refused by NaviIsPlainStem ends on the error page just as an
    // unreadable file does.
    NaviPageResult result = NaviPageResult::PastEnd;
    if (NaviIsPlainStem(stem)) {
        try {
            result = NaviReadPages(NaviReadFileInside(NaviDataFolder(), stem + ".txt"), pages);
        } catch (const NaviDataError&) {
            result = NaviPageResult::PastEnd;
        }
    }
    if (result != NaviPageResult::Ok) {
        // A missing, cut-short or overlong page file: the error page; the
        // guide stays closed and the settings untouched.
        NaviListWindow_DataError();
        return;
    }

    // All 100 entries are rewritten, not just those read: when a 5-page topic follows an 8-page
    // one, entries 5 to 7 become empty instead of keeping old text.
    for (std::size_t i = 0; i < NaviLine1.size(); ++i) {
        NaviLine1[i] = i < pages.line1.size() ? pages.line1[i] : std::string();
        NaviLine2[i] = i < pages.line2.size() ? pages.line2[i] : std::string();
    }
    NaviPages = static_cast<Integer>(pages.count());

    // The modal list has to be out of the way first, as it would block input to the guide.
    hide();
    try {
        // An earlier guide is closed while g_guide still points to it; assigning the new window
        // first would lose the old one.
        if (g_guide) g_guide->unload();
        g_guide = new NaviWindow;
        g_guide->NaviWindow_Form_Load();
        g_guide->show();
        // Shown, the window has its real frame: bottom right by its outer size.
        g_guide->placeBottomRight();
    } catch (const std::exception&) {
        BaseBoard_PRG_ERROR(0);
    }
}

void NaviListWindow_Form_Refresh() {
    if (!g_list) g_list = new NaviListWindow;
    NaviListWindow& w = *g_list;

    const QRect screen = screenRect();
    w.move(screen.x() + (screen.width() - w.width()) / 2, screen.y() + (screen.height() - w.height()) / 2);
    Sim().NaviActive = VbTrue;
    w.showListPage();

    // An empty FNLIST marks a window whose list has not been read yet, or whose last reading
    // failed.
    if (w.FNLIST->count() == 0 && !w.readTopicList()) {
        w.FNLIST->clear();
        w.TITLE->clear();
        w.NaviListWindow_DataError();
        w.showModal();
        return;
    }
    // A list shorter than the one the index was taken from starts at the top.
    if (NaviListIndex < 0 || NaviListIndex >= w.TITLE->count()) NaviListIndex = 0;
    w.TITLE->setCurrentRow(NaviListIndex);
    w.showModal();
}

void NaviListWindow_System_End() {
    // close() delivers a close event to a hidden window too, so a list put away by Cancel also
    // goes through closeEvent.
    if (g_list) g_list->close();
}

// ---------------------------------------------------------------------------
// The guide window

NaviWindow::NaviWindow(QWidget* parent) : FixedFrameDialog(parent) {
    // The guide has no parent and no other owner; closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The icon, the caption, minimise and the close box; no maximise.
    setTitleIcon(true);
    setMinimiseButton(true);
    setCloseBox(true);
    setCaption(QStringLiteral("OvrinV Navigater"));
    setBack(client(), kNaviBack);

    SD1 = new NaviLineBox(client());
    SD1->setFont(VbFont(MsPGothic, 11));
    SD2 = new NaviLineBox(client());
    SD2->setFont(VbFont(MsPGothic, 11.25));

    BackSW = navButton(client(), "Back", 9.75, false);
    NextSW = navButton(client(), "Next", 11.25, true);
    ToMenuSW = navButton(client(), "to Menu List", 9.75, false);
    NaviEndSW = navButton(client(), "Navi 終了", 9.75, true);

    connect(NextSW, &QPushButton::clicked, this, [this] { NextSW_Click(); });
    connect(BackSW, &QPushButton::clicked, this, [this] { BackSW_Click(); });
    connect(NaviEndSW, &QPushButton::clicked, this, [this] { NaviEndSW_Click(); });
    connect(ToMenuSW, &QPushButton::clicked, this, [this] { ToMenuSW_Click(); });
}

void NaviWindow::NaviWindow_Form_Load() {
    // Whole-number pixel factor: 1 at 15 twips per pixel, 2 at 7.5.
    const int k = roundEven(15.0 / TwipsPerPixel);

    const QString sample = QString::fromUtf8(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやいゆえよわおんあいうえおかきくけこ");
    // The width of this sample line at 11 pt sets the width of the window. With w = 700 the client
    // is 740 wide, the text lines start at 15 and end at 715, and boxRight_ is 723.
    const int w = static_cast<int>(std::lround(QFontMetricsF(VbFont(MsPGothic, 11)).horizontalAdvance(sample)));
    setClientSize(w + 40, k * px(1695));

    SD1->setGeometry(15, 18, w, 17);
    SD2->setGeometry(15, 44, w, 17);
    boxRight_ = w + 23;

    // Button widths from their captions in the text font at 10 pt.
    const QFontMetricsF fm10(VbFont(MsPGothic, 10));
    auto tw = [&](const char* s) { return static_cast<int>(std::lround(fm10.horizontalAdvance(QString::fromUtf8(s)))); };
    // Back is laid out from the left, the end and menu buttons from the right, and Next takes what
    // remains. With w = 700 and captions giving backWidth 50, endWidth 90 and menuText 70:
    // nextLeft is 78, endLeft 635, menuLeft 530, and Next is 382 wide, leaving 70 pixels before
    // the menu button.
    const int top = 80 * k;
    const int backWidth = tw("Back") + 20;
    BackSW->setGeometry(8, top, backWidth, 25);
    const int nextLeft = 8 + backWidth + 20;
    const int endWidth = tw("Navi 終了") + 30;
    const int endLeft = (w + 40) - endWidth - 15;
    NaviEndSW->setGeometry(endLeft, top, endWidth, 25);
    const int menuText = tw("to Menu List");
    const int menuLeft = endLeft - menuText - 35;
    ToMenuSW->setGeometry(menuLeft, top, menuText + 20, 25);
    NextSW->setGeometry(nextLeft, top, menuLeft - nextLeft - 70, 25);

    // Applied on every start, before the first page is shown, so the tour begins from the maker
    // defaults.
    DefSet::DefSet_ToMakerDef();
    NaviWindow_TopMost_Let(true);

    placeBottomRight();

    NaviPage = 0;
    BackSW->setEnabled(false);
    NaviWindow_PageDisp();
}

void NaviWindow::placeBottomRight() {
    const int k = roundEven(15.0 / TwipsPerPixel);
    // By the window's outer size, border and title bar included.
    const QSize outer(outerWidth(), outerHeight());
    const QRect screen = screenRect();
    // At 15 twips per pixel, on a 1280 x 1024 screen, an outer size of 750 x 150 is put at x =
    // 1280 - 750 - 7 = 523 and y = 1024 - 150 - 33 = 841.
    move(screen.x() + screen.width() - outer.width() - px(100.0 * k),
         screen.y() + screen.height() - outer.height() - px(500.0 * k));
}

void NaviWindow::NaviWindow_TopMost_Let(bool flag) {
    TopMost = flag;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, flag);
    // Changing the flags hides a shown window; show it again unless it goes.
    if (wasVisible && !unloading_) show();
}

void NaviWindow::NaviWindow_PageDisp() {
    // The clamp keeps the index inside the 100-entry arrays whatever NaviPage holds.
    const std::size_t page = static_cast<std::size_t>(std::clamp<int>(NaviPage, 0, 99));
    SD1->showLine(NaviLine1[page]);
    SD2->showLine(NaviLine2[page]);
    // With 3 pages, Next is enabled on pages 0 and 1 and disabled on 2; with no pages it is
    // disabled at once.
    NextSW->setEnabled(NaviPage < NaviPages - 1);
}

void NaviWindow::NextSW_Click() {
    // A direct call does not pass through the button's enabled state; this test keeps NaviPage
    // from running past the last page.
    if (!NextSW->isEnabled()) return;
    ++NaviPage;
    BackSW->setEnabled(NaviPage > 0);
    NaviWindow_PageDisp();
}

void NaviWindow::BackSW_Click() {
    if (!BackSW->isEnabled()) return;
    --NaviPage;
    BackSW->setEnabled(NaviPage > 0);
    // Tested before NaviWindow_PageDisp updates Next, so it sees the state for the page being
    // left: coming back from the last page, Next is still disabled and does not take the focus.
    if (NextSW->isEnabled()) NextSW->setFocus();
    NaviWindow_PageDisp();
}

void NaviWindow::NaviEndSW_Click() {
    Sim().NaviActive = VbFalse;
    unload();
}

void NaviWindow::ToMenuSW_Click() {
    // The order matters: closing clears NaviActive, and opening the list sets it again. The
    // deletion is deferred, so this object still exists while the handler runs.
    unload();
    NaviListWindow_Form_Refresh();
}

void NaviWindow::unload() {
    // closeEvent sets unloading_, so a second call before the deferred deletion does nothing.
    if (!unloading_) close();
}

void NaviWindow::paintClient(QPainter& p) {
    p.setPen(VbColor(VbWindowText));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(7, 7), QPoint(boxRight_, 70)));
}

void NaviWindow::closeEvent(QCloseEvent* e) {
    // Unload (also the close box): off the top, the navigator idle.
    unloading_ = true;
    NaviWindow_TopMost_Let(false);
    Sim().NaviActive = VbFalse;
    if (g_guide == this) g_guide = nullptr;
    e->accept();
}

void NaviWindow_System_End() {
    if (g_guide) {
        g_guide->TopMost = false;
        g_guide->unload();
    }
}

void NaviResetForTests() {
    NaviListModalTestHook = nullptr;
    // Deleted directly instead of through deleteLater, so no window outlives the call; both
    // QPointers become null by themselves, and deleting a null pointer does nothing.
    delete g_list.data();
    delete g_guide.data();
    NaviListIndex = 0;
    NaviPages = 0;
    for (auto& l : NaviLine1) l.clear();
    for (auto& l : NaviLine2) l.clear();
    g_folderOverride.clear();
}

}  // namespace ovr

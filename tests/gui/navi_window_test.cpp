// The navigator's windows: the topic list with its error page, starting a
// topic, the guide's paging and markers, returning to the list and ending.
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "Beep.h"
#include "FakeFrameServices.h"
#include "Fonts.h"
#include "Navi.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

using namespace ovr;

namespace {

// Drives the topic list and the guide against a temporary data folder, so tests write their files
// before opening the list. A hook normally stands in for the list's modal loop: naviButton opens
// the list, and the hook hands the window to the test's onList, which starts a topic or leaves the
// list. The outcome is then read from the current windows, the global navigator state and the fake
// frame's restart count. Closed windows can live on until their deferred deletion is delivered, so
// tests pump deletes before they expect a pointer to be null.
void pumpDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Builds n records of three items, each ended by CRLF. pages(1) gives "page 1 a,page 1 b,P"; the
// first two items are the texts that SD1 and SD2 show.
std::string pages(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "page " + std::to_string(i) + " a,page " + std::to_string(i) + " b,P\r\n";
    return s;
}

class NaviTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so one
    // test's files cannot reach the next.
    QTemporaryDir root;
    std::string folder;
    std::unique_ptr<test::FakeFrameServices> frame;
    // What each modal showing of the list saw, and what the test does there.
    std::function<void(NaviListWindow&)> onList;
    int listShows = 0;

    void SetUp() override {
        ResetSim();
        NaviResetForTests();
        ResetBeepCount();
        frame = std::make_unique<test::FakeFrameServices>();
        folder = (root.path() + "/OvNaviData").toStdString();
        std::filesystem::create_directories(folder);
        SetNaviDataFolder(folder);
        NaviListModalTestHook = [this](NaviListWindow& w) {
            ++listShows;
            if (onList) onList(w);
        };
        // The maker block: one maker line that the tour's start must apply.
        Sim().DefSetBuf.MakerDefLines[1] = "SaSel(2)_=2A";
    }
    // The windows go first, and their deferred deletions are delivered while the fake frame still
    // exists. Only then are the frame and the simulator state dropped.
    void TearDown() override {
        NaviResetForTests();
        pumpDeletes();
        frame.reset();
        ResetSim();
    }

    // Binary mode keeps CRLF and Shift_JIS bytes exactly as given. The stream is a temporary, so
    // the file is closed and complete when the statement ends, and an existing file is replaced.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    void writeList(const std::string& bytes) { write(NaviListFileName, bytes); }

    // The Navi button: marks the navigator active and opens the list.
    void naviButton() {
        Sim().NaviActive = VbTrue;
        NaviListWindow_Form_Refresh();
    }
    // Opens the list and starts topic `index`.
    void startTopic(int index) {
        onList = [index](NaviListWindow& w) {
            w.TITLE->setCurrentRow(index);
            w.NstartSW_Click();
        };
        naviButton();
        onList = nullptr;
    }
};

}  // namespace

TEST_F(NaviTest, ListShowsTheTitlesAndCancelEndsTheNavigator) {
    writeList("t1,First topic,x\r\nt2,Second topic,x\r\n");
    // Proves that the hook ran; without it, the expectations inside the lambda could be skipped
    // and the test still pass.
    bool shown = false;
    onList = [&](NaviListWindow& w) {
        shown = true;
        EXPECT_FALSE(w.errorPage());
        // A failed ASSERT leaves only the lambda, but that is enough to keep item(1), null for a
        // missing row, from being dereferenced.
        ASSERT_EQ(w.TITLE->count(), 2);
        EXPECT_EQ(w.TITLE->item(1)->text(), "Second topic");
        EXPECT_EQ(w.FNLIST->count(), 2);
        EXPECT_FALSE(w.FNLIST->isVisible());
        EXPECT_EQ(w.TITLE->currentRow(), 0);
        EXPECT_EQ(w.CanselSW->text(), "Cancel");
        EXPECT_TRUE(Sim().NaviActive);
        w.CanselSW_Click();
    };
    naviButton();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Sim().NaviActive);
    // Cancel hides the list window without destroying it, so a later opening finds it again with
    // its titles.
    ASSERT_NE(NaviListWindowNow(), nullptr);
    EXPECT_FALSE(NaviListWindowNow()->isVisible());
    EXPECT_EQ(frame->restarts, 0);
}

TEST_F(NaviTest, ErrorPageForEachBrokenListFile) {
    // A good list outside the folder, for a link to lead to.
    const std::string outside = root.path().toStdString() + "/outside.txt";
    std::ofstream(outside, std::ios::binary) << "t1,First,x\r\n";
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file
        std::function<void(const std::string&)> make = nullptr;  // puts something else at the path
    };
    const Case cases[] = {
        {"no list file", nullptr},
        {"a blank line at the end", "t1,First,x\r\n\r\n"},
        {"no title at all", "t1"},
        {"empty file", ""},
        {"a link leading out of the folder", nullptr,
         [&](const std::string& path) { std::filesystem::create_symlink(outside, path); }},
        {"a FIFO", nullptr, [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        // Each case starts without a list window, so the file is read afresh rather than the
        // previous case's list being shown.
        NaviResetForTests();
        pumpDeletes();
        SetNaviDataFolder(folder);
        // Removes a link or FIFO itself and not what it leads to, so outside.txt stays, and does
        // nothing if the path is absent.
        std::filesystem::remove(folder + "/" + NaviListFileName);
        if (c.bytes) writeList(c.bytes);
        // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
        // list reader that simply opened the path would hang the run.
        if (c.make) c.make(folder + "/" + NaviListFileName);
        ResetBeepCount();
        bool errorShown = false;
        NaviListModalTestHook = [&](NaviListWindow& w) {
            errorShown = w.errorPage();
            EXPECT_FALSE(w.TITLE->isVisible()) << c.name;
            EXPECT_FALSE(w.Label1->isVisible()) << c.name;
            EXPECT_FALSE(w.NstartSW->isVisible()) << c.name;
            EXPECT_FALSE(w.NstartSW->isEnabled()) << c.name;
            EXPECT_EQ(w.CanselSW->text(), "OK") << c.name;
            EXPECT_EQ(w.printedLines().value(0), QString::fromUtf8("ナビゲーション・データファイルに異常があります。"));
            w.CanselSW_Click();
        };
        naviButton();
        EXPECT_TRUE(errorShown) << c.name;
        EXPECT_EQ(BeepCount(), 1) << c.name;
        EXPECT_FALSE(Sim().NaviActive) << c.name;
    }
}

// A list that breaks part-way keeps nothing: the next opening reads the file
// again and, once it is mended, shows the whole list.
TEST_F(NaviTest, PartlyReadListIsReadAgainAtTheNextOpening) {
    // Two good lines come before the blank one, so the reading fails only after some titles have
    // been taken in.
    writeList("t1,First,x\r\nt2,Second,x\r\n\r\n");
    bool error = false;
    onList = [&](NaviListWindow& w) {
        error = w.errorPage();
        w.CanselSW_Click();
    };
    naviButton();
    EXPECT_TRUE(error);

    writeList("t1,First,x\r\nt2,Second,x\r\nt3,Third,x\r\n");
    int titles = -1;
    onList = [&](NaviListWindow& w) {
        error = w.errorPage();
        titles = w.TITLE->count();
        // The list page is back with everything the error page hid.
        EXPECT_TRUE(w.TITLE->isVisible());
        EXPECT_TRUE(w.Label1->isVisible());
        EXPECT_TRUE(w.NstartSW->isVisible());
        EXPECT_TRUE(w.NstartSW->isEnabled());
        EXPECT_EQ(w.CanselSW->text(), "Cancel");
        w.CanselSW_Click();
    };
    naviButton();
    EXPECT_FALSE(error);
    // The count tells the outcomes apart: 2 would mean the old rows were kept, and 5 that the new
    // ones were added to them.
    EXPECT_EQ(titles, 3);
}

TEST_F(NaviTest, ListIsReadOncePerWindowAndAgainAfterTheCloseBox) {
    writeList("t1,First,x\r\n");
    onList = [](NaviListWindow& w) { w.CanselSW_Click(); };
    naviButton();
    // The first window was only cancelled, so the next opening must still show one title although
    // the file now holds two.
    writeList("t1,First,x\r\nt2,Second,x\r\n");
    int titles = -1;
    onList = [&](NaviListWindow& w) {
        titles = w.TITLE->count();
        // The title bar has the close box and no minimise button.
        EXPECT_TRUE(w.hasCloseBox());
        EXPECT_FALSE(w.hasMinimiseButton());
        w.close();  // the close box
    };
    naviButton();
    EXPECT_EQ(titles, 1);
    EXPECT_FALSE(Sim().NaviActive);
    // Unlike Cancel, the close box gets rid of the window, but only once its deferred deletion is
    // delivered. The opening after that builds a new one and reads both titles.
    pumpDeletes();
    EXPECT_EQ(NaviListWindowNow(), nullptr);
    onList = [&](NaviListWindow& w) {
        titles = w.TITLE->count();
        w.CanselSW_Click();
    };
    naviButton();
    EXPECT_EQ(titles, 2);
}

TEST_F(NaviTest, StartOpensTheGuideWithTheMakerDefaultsAndARestart) {
    writeList("t1,First,x\r\nt2,Second,x\r\n");
    write("t2.txt", pages(3));
    startTopic(1);
    EXPECT_EQ(NaviListIndex, 1);
    ASSERT_NE(NaviWindowNow(), nullptr);
    NaviWindow& g = *NaviWindowNow();
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(NaviListWindowNow()->isVisible());
    EXPECT_TRUE(Sim().NaviActive);
    EXPECT_TRUE(g.TopMost);
    EXPECT_TRUE(g.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(frame->restarts, 1);
    // The fake frame keeps the settings as they stood at each restart. Entry 0 therefore shows
    // that the maker line was applied before the restart and not after it.
    EXPECT_EQ(frame->settingsAtRestart[0].SaSel[2], 0x2A);
    EXPECT_EQ(NaviPages, 3);
    EXPECT_EQ(g.NaviPage, 0);
    EXPECT_EQ(g.SD1->plainText(), "page 1 a");
    EXPECT_EQ(g.SD2->plainText(), "page 1 b");
}

TEST_F(NaviTest, ErrorPageForEachBrokenPageFile) {
    struct Case {
        const char* name;
        std::string stem;
        std::string bytes;  // empty: no file written
    };
    // The stem is both the topic's file name in the list and the name of its page file. Faults
    // placed after pages(2) must be noticed part-way through a file that begins well, and the
    // oversized file has just one page too many.
    const Case cases[] = {
        {"missing page file", "gone", ""},
        {"last page without its third item", "cut2", pages(2) + "x,y\r\n"},
        {"last page with its first item only", "cut1", pages(2) + "x\r\n"},
        {"a blank line at the end", "blank", pages(2) + "\r\n"},
        {"more pages than the guide holds", "many", pages(NaviMaxPages + 1)},
        {"a name leaving the folder", "../outside", ""},
        {"a name in a subfolder", "sub/inner", ""},
        {"a name with a dot", "a.b", ""},
        {"a link leading out of the folder", "linkout", ""},
        {"a FIFO", "fifo", ""},
        {"a device", "zero", ""},
    };
    // Valid files where the unsafe names would lead, so only the name rule
    // keeps them out.
    std::ofstream(root.path().toStdString() + "/outside.txt", std::ios::binary) << pages(2);
    std::filesystem::create_directories(folder + "/sub");
    write("sub/inner.txt", pages(2));
    write("a.b.txt", pages(2));
    // This name is as plain as any good one, so it is the link's target outside the folder that
    // has to rule it out.
    std::filesystem::create_symlink(root.path().toStdString() + "/outside.txt", folder + "/linkout.txt");
    ASSERT_EQ(::mkfifo((folder + "/fifo.txt").c_str(), 0644), 0);
    // Reading /dev/zero never reaches an end, so a reader that waited for the end of the file
    // would not return.
    std::filesystem::create_symlink("/dev/zero", folder + "/zero.txt");

    std::string list;
    for (const Case& c : cases) {
        // One list line per case, in order, so row i of the list is cases[i] in the loop below.
        list += c.stem + ",Topic,x\r\n";
        if (!c.bytes.empty()) write(c.stem + ".txt", c.bytes);
    }
    writeList(list);

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        ResetBeepCount();
        bool error = false;
        bool stillShown = false;
        onList = [&](NaviListWindow& w) {
            w.TITLE->setCurrentRow(i);
            // Catching the exit turns a fatal end into a failure of this one case, and the
            // remaining cases still run.
            try {
                w.NstartSW_Click();
            } catch (const FatalExit&) {
                ADD_FAILURE() << c.name << ": the program ended";
            }
            error = w.errorPage();
            stillShown = w.isVisible();
            w.CanselSW_Click();
        };
        naviButton();
        EXPECT_TRUE(error) << c.name;
        EXPECT_TRUE(stillShown) << c.name;
        EXPECT_EQ(BeepCount(), 1) << c.name;
        EXPECT_EQ(NaviWindowNow(), nullptr) << c.name;
        // Restarts and settings are not reset between cases, so the zeros here also cover the
        // cases before. A start that got as far as the maker defaults would leave 0x2A in
        // SaSel[2].
        EXPECT_EQ(frame->restarts, 0) << c.name;
        EXPECT_EQ(Sim().DefSetBuf.SaSel[2], 0) << c.name;  // settings untouched
        EXPECT_FALSE(Sim().NaviActive) << c.name;
    }
}

// The error page after a start stands on a clean surface: the list page's
// prompt above it is gone from the window on the screen, not only from what
// the window prints.
TEST_F(NaviTest, ErrorPageAfterAStartClearsTheListPagesPrompt) {
    writeList("cut,Cut short,x\r\n");
    write("cut.txt", "x\r\n");
    // The client area as the window system has it.
    const auto onScreen = [](NaviListWindow& w) {
        // Pending paint events must be handled first, or the grab could still hold the previous
        // page.
        QCoreApplication::processEvents();
        const QImage all = w.screen()->grabWindow(w.winId()).toImage();
        return all.copy(QRect(w.client()->pos(), w.client()->size()));
    };
    QImage listPage, errorPage;
    onList = [&](NaviListWindow& w) {
        listPage = onScreen(w);
        w.NstartSW_Click();
        ASSERT_TRUE(w.errorPage());
        errorPage = onScreen(w);
        w.CanselSW_Click();
    };
    naviButton();
    // A failed ASSERT inside onList leaves only that lambda. This check then stops the test before
    // pixels are read from an image that was never taken.
    ASSERT_FALSE(errorPage.isNull());
    // The band of the prompt, above the first error line (500 twips down).
    const QRect band(0, 0, errorPage.width(), 500 / 15 - 2);
    // The background colour is sampled near the top right corner of the error page and serves as
    // the reference for both images.
    const QRgb back = errorPage.pixel(errorPage.width() - 2, 2);
    int inkBefore = 0, inkAfter = 0;
    // 500 / 15 is 33 in whole numbers, and less 2 makes a band 31 rows high, so y runs from 0 to
    // 30. QRect's bottom() and right() are the last pixels inside, hence the <= in both loops.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            inkBefore += listPage.pixel(x, y) != back;
            inkAfter += errorPage.pixel(x, y) != back;
        }
    EXPECT_GT(inkBefore, 0) << "the list page prints its prompt there";
    EXPECT_EQ(inkAfter, 0);
}

TEST_F(NaviTest, NinetyNinePagesAllShow) {
    writeList("big,Big,x\r\n");
    write("big.txt", pages(NaviMaxPages));
    startTopic(0);
    ASSERT_NE(NaviWindowNow(), nullptr);
    NaviWindow& g = *NaviWindowNow();
    // The guide opens on page index 0, so NaviMaxPages - 1 clicks lead to the last one: 98 clicks
    // end at index 98, which shows "page 99 a".
    for (int i = 1; i < NaviMaxPages; ++i) g.NextSW_Click();
    EXPECT_EQ(g.NaviPage, NaviMaxPages - 1);
    EXPECT_EQ(g.SD1->plainText(), "page 99 a");
    EXPECT_FALSE(g.NextSW->isEnabled());
}

TEST_F(NaviTest, PagingStopsAtBothEnds) {
    writeList("t,T,x\r\n");
    write("t.txt", pages(3));
    startTopic(0);
    NaviWindow& g = *NaviWindowNow();
    struct Step {
        const char* button;
        int page;
        bool back, next;
    };
    const Step steps[] = {
        {"", 0, false, true},     {"Back", 0, false, true}, {"Next", 1, true, true},
        {"Next", 2, true, false}, {"Next", 2, true, false}, {"Back", 1, true, true},
        {"Back", 0, false, true},
    };
    for (const Step& s : steps) {
        // The handlers are called directly, which a disabled button does not prevent. The repeated
        // Back at page 0 and Next at page 2 therefore test the limits in the handlers themselves.
        // The first step has no button and checks the state on opening.
        if (std::string(s.button) == "Next") g.NextSW_Click();
        if (std::string(s.button) == "Back") g.BackSW_Click();
        EXPECT_EQ(g.NaviPage, s.page) << s.button;
        EXPECT_EQ(g.BackSW->isEnabled(), s.back) << s.button << " to " << s.page;
        EXPECT_EQ(g.NextSW->isEnabled(), s.next) << s.button << " to " << s.page;
        EXPECT_EQ(g.SD1->plainText().toStdString(), "page " + std::to_string(s.page + 1) + " a");
    }
}

TEST_F(NaviTest, EmptyPageFileOpensAnEmptyGuide) {
    writeList("t,T,x\r\n");
    write("t.txt", "");
    // Stands for text remaining from an earlier topic. With no page to replace it, SD1 must still
    // come up empty.
    NaviLine1[0] = "left over";
    startTopic(0);
    ASSERT_NE(NaviWindowNow(), nullptr);
    NaviWindow& g = *NaviWindowNow();
    // An empty page file counts as a topic of zero pages, whereas an empty list file leads to the
    // error page.
    EXPECT_EQ(NaviPages, 0);
    EXPECT_TRUE(g.SD1->plainText().isEmpty());
    EXPECT_FALSE(g.NextSW->isEnabled());
    EXPECT_FALSE(g.BackSW->isEnabled());
}

TEST_F(NaviTest, MarkersColourTheLine) {
    writeList("t,T,x\r\n");
    // In the first item the backslash turns b red, # turns c blue and & returns d to normal; the
    // markers themselves are not shown. In the second, 83 5C is one Shift_JIS character whose
    // second byte equals the backslash, so a scan byte by byte would split it.
    write("t.txt", "a\\b#c&d,\x83\x5C\\x,P\r\n");
    startTopic(0);
    NaviWindow& g = *NaviWindowNow();
    EXPECT_EQ(g.SD1->plainText(), "abcd");
    const auto& s = g.SD1->segments();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].ink, NaviInk::Normal);
    EXPECT_EQ(s[1].ink, NaviInk::Red);
    EXPECT_EQ(s[2].ink, NaviInk::Blue);
    EXPECT_EQ(s[3].ink, NaviInk::Normal);
    // "ソ" ends in byte 5C and shows as itself; the marker after it turns red.
    EXPECT_EQ(g.SD2->plainText(), QString::fromUtf8("ソx"));
    ASSERT_EQ(g.SD2->segments().size(), 2u);
    EXPECT_EQ(g.SD2->segments()[1].ink, NaviInk::Red);

    // The red and blue passages show in the drawn box.
    const QImage img = g.SD1->grab().toImage();
    // One strongly coloured pixel is enough. The limits are loose because smoothed glyph edges
    // blend the ink with the background.
    bool red = false, blue = false;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) red = true;
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) blue = true;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(NaviTest, ToMenuListReopensTheListAndStartReadsAgain) {
    writeList("t1,First,x\r\nt2,Second,x\r\n");
    write("t2.txt", pages(2));
    startTopic(1);
    ASSERT_EQ(frame->restarts, 1);
    // A QPointer turns null when its window is deleted, so it can be tested after the deletion,
    // where a raw pointer would dangle.
    QPointer<NaviWindow> first = NaviWindowNow();
    // Moves off the first page, so that index 0 at the end shows a fresh start and not a page
    // number carried over.
    first->NextSW_Click();

    // The list file changes on disk: the list shows what it read before.
    writeList("x1,Other,x\r\n");
    // Both files change, but only this one is read again: the list keeps its 2 titles while the
    // guide goes from 2 pages to 4.
    write("t2.txt", pages(4));
    int selected = -1, titles = -1;
    onList = [&](NaviListWindow& w) {
        selected = w.TITLE->currentRow();
        titles = w.TITLE->count();
        EXPECT_TRUE(Sim().NaviActive);
        w.NstartSW_Click();
    };
    first->ToMenuSW_Click();
    pumpDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(frame->restarts, 2);
    ASSERT_NE(NaviWindowNow(), nullptr);
    EXPECT_EQ(NaviPages, 4);
    EXPECT_EQ(NaviWindowNow()->NaviPage, 0);
}

TEST_F(NaviTest, EndAndCloseBoxLeaveTheNavigatorIdle) {
    writeList("t,T,x\r\n");
    write("t.txt", pages(2));
    startTopic(0);
    NaviWindowNow()->NaviEndSW_Click();
    EXPECT_FALSE(Sim().NaviActive);
    // The guide stops being the current window as soon as it ends, before its deferred deletion is
    // delivered.
    EXPECT_EQ(NaviWindowNow(), nullptr);
    pumpDeletes();

    startTopic(0);
    QPointer<NaviWindow> g = NaviWindowNow();
    ASSERT_TRUE(g);
    g->close();  // the close box
    EXPECT_FALSE(Sim().NaviActive);
    // The closed window still exists here, because its deletion waits for pumpDeletes; after that
    // call the pointer must not be followed.
    EXPECT_FALSE(g->TopMost);
    pumpDeletes();
    EXPECT_TRUE(g.isNull());
}

TEST_F(NaviTest, SystemEndClosesBothWindows) {
    writeList("t,T,x\r\n");
    write("t.txt", pages(2));
    startTopic(0);
    QPointer<NaviWindow> g = NaviWindowNow();
    // The list window exists but is hidden while the guide is open, so both system ends have a
    // window to close.
    QPointer<NaviListWindow> l = NaviListWindowNow();
    NaviWindow_System_End();
    NaviListWindow_System_End();
    pumpDeletes();
    EXPECT_TRUE(g.isNull());
    EXPECT_TRUE(l.isNull());
    EXPECT_FALSE(Sim().NaviActive);
}

TEST_F(NaviTest, GuideLayout) {
    writeList("t,T,x\r\n");
    write("t.txt", pages(2));
    startTopic(0);
    NaviWindow& g = *NaviWindowNow();
    const QFontMetricsF fm10(VbFont(MsPGothic, 10));
    const int w = g.SD1->width();
    // With w at 400 the client area is 440 wide. The boxes start at 15 and end at 415, and the
    // last button ends at 425, which leaves 15 to its right.
    EXPECT_EQ(g.client()->width(), w + 40);
    // Minimise and close, no maximise.
    EXPECT_TRUE(g.hasMinimiseButton());
    EXPECT_TRUE(g.hasCloseBox());
    EXPECT_EQ(g.SD2->width(), w);
    EXPECT_EQ(g.SD1->geometry().topLeft(), QPoint(15, 18));
    EXPECT_EQ(g.SD2->geometry().topLeft(), QPoint(15, 44));
    for (QPushButton* b : {g.BackSW, g.NextSW, g.ToMenuSW, g.NaviEndSW}) {
        EXPECT_EQ(b->y(), 80);
        EXPECT_EQ(b->height(), 25);
        // Every caption fits its button.
        EXPECT_GE(b->width(), QFontMetricsF(b->font()).horizontalAdvance(b->text())) << b->text().toStdString();
    }
    // "to Menu List" is sized from its own caption.
    const int caption = static_cast<int>(std::lround(fm10.horizontalAdvance("to Menu List")));
    EXPECT_EQ(g.ToMenuSW->width(), caption + 20);
    EXPECT_EQ(g.ToMenuSW->x() + g.ToMenuSW->width() + 15, g.NaviEndSW->x());
    EXPECT_EQ(g.NaviEndSW->x() + g.NaviEndSW->width(), w + 40 - 15);
    // The button row is checked as a chain of gaps: 20 between Back and Next, 70 before the menu
    // button and 15 before the end button. A change to one width or gap shifts its neighbours.
    EXPECT_EQ(g.NextSW->x(), g.BackSW->x() + g.BackSW->width() + 20);
    EXPECT_EQ(g.NextSW->x() + g.NextSW->width() + 70, g.ToMenuSW->x());
    // Bottom right of the screen by the window's outer size: its frame ends
    // 500 twips above the bottom edge and 100 twips left of the right edge.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // frameGeometry() includes the title bar and borders, which geometry() leaves out, so the
    // distances are those of the visible outer edge.
    const QRect outer = g.frameGeometry();
    EXPECT_EQ(screen.bottom() - outer.bottom(), 33);  // 500 / 15, rounded
    // 100 / 15 is 6.67 and rounds to 7; cutting off the fraction would give 6 and miss by a pixel.
    EXPECT_EQ(screen.right() - outer.right(), 7);     // 100 / 15, rounded
}

// Without the test hook the list runs its own modal loop, which ends when the
// window hides.
TEST_F(NaviTest, ModalListReturnsWhenHidden) {
    writeList("t,T,x\r\n");
    write("t.txt", pages(2));
    NaviListModalTestHook = nullptr;
    bool clicked = false;
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
        ASSERT_NE(NaviListWindowNow(), nullptr);
        EXPECT_TRUE(NaviListWindowNow()->isModal());
        clicked = true;
        NaviListWindowNow()->NstartSW->click();
    });
    // Must be started before naviButton, which does not return while the list is showing. The
    // timer fires once the list's own modal loop handles events.
    act.start(0);
    // A safety net, so that a fault cannot hang the run.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        // Hiding the window is what ends the modal loop. If this fires because the click never
        // came, naviButton returns and the checks below report the failure.
        if (NaviListWindowNow()) NaviListWindowNow()->hide();
    });
    safety.start(5000);
    naviButton();
    EXPECT_TRUE(clicked);
    ASSERT_NE(NaviWindowNow(), nullptr);
    EXPECT_TRUE(NaviWindowNow()->isVisible());
    EXPECT_FALSE(NaviListWindowNow()->isVisible());
}

// The register summary's content, the same in both programs: the tab
// control SelReg with its 18 pages in six fixed rows of three, and the
// picture area that shows the current page's picture.
//
// Each program keeps its own page number (HintTab) and its own window and
// close handler around this pane; the pane reaches HintTab through
// RegHintHost.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

class QLabel;

namespace ovr {

// A tab control with a fixed number of tabs per row; the rows never move.
// Setting Tab to another page, by a click or from code, raises Click at
// once (before setTab returns); setting the page it already shows raises
// nothing.
class FixedRowTabs : public QWidget {
    Q_OBJECT
public:
    FixedRowTabs(const QStringList& captions, int tabsPerRow, QWidget* parent = nullptr);

    int Tab() const { return tab_; }
    // Pages outside 0..count-1 are ignored.
    void setTab(int t);
    int TabHeight() const { return tabHeight_; }
    void setTabHeight(int h);
    int count() const { return static_cast<int>(captions_.size()); }
    int tabsPerRow() const { return perRow_; }
    QString caption(int t) const { return captions_.value(t); }

    // Where tab t is drawn, and the tab under a point (-1 for none).
    QRect tabRect(int t) const;
    int tabAt(const QPoint& p) const;
    // The page area below the rows of tabs.
    QRect pageRect() const;

signals:
    void Click(int previousTab);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList captions_;
    int perRow_;
    int tab_ = 0;
    int tabHeight_ = 24;
};

// Where a program keeps the summary's page.
class RegHintHost {
public:
    virtual ~RegHintHost() = default;
    virtual std::int16_t HintTab() const = 0;
    virtual void SetHintTab(std::int16_t page) = 0;
};

class RegHintPane : public QWidget {
    Q_OBJECT
public:
    // Loads the pane (the window's load handler): sizes and places the tab
    // control and the picture area. Shows nothing.
    explicit RegHintPane(RegHintHost& host, QWidget* parent = nullptr);

    FixedRowTabs* SelReg() const { return selReg_; }
    // The page whose picture TMDISP shows.
    int shownPage() const { return shown_; }
    QWidget* TMDISPB() const { return tmdispb_; }

    // The window's paint handler: SelReg's Tab := HintTab and its picture.
    void Form_Paint();
    // The page handler of SelReg: HintTab := Tab and its picture.
    void SelReg_Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showPicture(int page);

    RegHintHost& host_;
    FixedRowTabs* selReg_;
    QWidget* tmdispb_;
    QLabel* tmdisp_;
    int shown_ = -1;
    bool syncQueued_ = false;
};

}  // namespace ovr

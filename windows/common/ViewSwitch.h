// A view switch of the memory windows: a picture area of one back colour
// with one line of text, which the window repaints whenever the view
// changes; a click and a double-click are signalled as the forms know them
// (a double-click gives the double-click alone, the release that ends it no
// click). It takes the focus when clicked.
//
// The windows' switches differ in their frame (none, a thin box, a sunken
// panel), in where the text stands (at a point inside the frame, or
// centred in a rectangle), in its colour and in whether the focus shows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace ovr {

class ViewSwitch : public QWidget {
    Q_OBJECT
public:
    enum class Frame { None, Box, Sunken };

    explicit ViewSwitch(QWidget* parent, Frame frame = Frame::None);

    // The back colour (&HBBGGRR or a system colour) and the text, its
    // top-left corner at `at` inside the frame; shown at once.
    void setPicture(std::uint32_t back, const QString& text, QPoint at);
    // The same with the text centred in `place`, in the switch's own
    // coordinates (frame included).
    void setPictureCentred(std::uint32_t back, const QString& text, const QRect& place);
    void setTextColor(std::uint32_t colour) { fore_ = colour; }
    // A dotted frame while the switch has the focus.
    void setFocusFrame(bool on) { focusFrame_ = on; }
    // Only the left button's double-click counts.
    void setLeftButtonOnly(bool on) { leftOnly_ = on; }

    std::uint32_t backColour() const { return back_; }
    QString text() const { return text_; }
    // The frame's width on each side.
    int frameWidth() const;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void show(std::uint32_t back, const QString& text);

    const Frame frame_;
    std::uint32_t back_ = 0xFFFFC0;
    std::uint32_t fore_ = 0x80000008;
    QString text_;
    QPoint at_;
    QRect place_;
    bool centred_ = false;
    bool focusFrame_ = false;
    bool leftOnly_ = false;
    bool afterDouble_ = false;
};

}  // namespace ovr

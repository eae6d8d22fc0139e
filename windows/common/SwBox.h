// One switch of the frames' bars, shared by both programs.
#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>

namespace ovr {

// A box with a background
// colour, an optional thin border and captions printed into it at pixel
// positions (client coordinates, inside the border). Clicks and
// double-clicks of the left button are signalled as the forms know them: a
// double-click gives one click, then the double-click.
class SwBox : public QWidget {
    Q_OBJECT
public:
    explicit SwBox(QWidget* parent);

    void setBackColor(std::uint32_t colour);
    std::uint32_t backColor() const { return back_; }
    void setForeColor(std::uint32_t colour);
    void setBorder(bool on);
    bool hasBorder() const { return border_; }
    // The width and height inside the border.
    int clientWidth() const;
    int clientHeight() const;
    // Width of a text in pixels in the box's font.
    int textWidth(const QString& text) const;

    struct Printed {
        QPointF pos;
        QString text;
        QStaticText laidOut;  // the text laid out once, for every repaint
    };
    // Clears the printed captions (and the running bar).
    void Cls();
    void Print(double x, double y, const QString& text);
    const QVector<Printed>& printed() const { return printed_; }
    // A filled box drawn under the captions (the running bar).
    void setBar(const QRect& r, std::uint32_t colour);
    QRect bar() const { return bar_; }
    // A transparent label over the box: its text centred in `place`, in
    // front of the bar and the printed captions; Cls leaves it.
    void setLabel(const QString& text, const QRect& place);
    // An unfilled rectangle in the text colour over the captions (corners
    // inside the border, both drawn); Cls and a new background colour wipe it.
    void setOutline(const QRect& r);
    QRect outline() const { return outline_; }
    QString label() const { return label_.text(); }
    QRect labelPlace() const { return labelPlace_; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // Something other than the bar changed: draw the box afresh.
    void changed();
    void compose(QPainter& p) const;

    QHash<quint64, QImage> composed_;
    std::uint32_t back_ = 0xFFFFFF;
    std::uint32_t fore_ = 0x80000008;
    bool border_ = false;
    QVector<Printed> printed_;
    QStaticText label_;
    QRect labelPlace_;
    QRect bar_;
    std::uint32_t barColour_ = 0;
    QRect outline_;
    bool pressed_ = false;
    bool secondPress_ = false;
};

}  // namespace ovr

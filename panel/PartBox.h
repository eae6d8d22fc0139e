// One part of the board panel: a rectangle that shows a picture, texts
// printed over it at pixel positions (their top-left corners) and, for the
// fields of the IO board, a few frame lines; optionally filled with a colour
// first. It keeps what it shows and repaints only when that changes, so
// setting a part to the state it already shows costs no drawing.
//
// Mouse input as the board's handlers want it: clicked() on a left-button
// release over the part after a single press (never after the press of a
// double-click), doubleClicked() on a left double-click, and pressed() and
// released() for any button, the press of a double-click included.
#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QVector>
#include <QWidget>

#include <initializer_list>

namespace ovr {

class PartBox : public QWidget {
    Q_OBJECT
public:
    struct Text {
        int x = 0;
        int y = 0;
        QString text;
        int font = 0;  // 0 the part's font, 1 its second font
        bool operator==(const Text& o) const = default;
    };

    PartBox(QWidget* parent, const QString& name, const QRect& geometry);

    void setFonts(const QFont& first, const QFont& second = QFont());
    const QFont& textFont(int which = 0) const { return fonts_[which == 1 ? 1 : 0]; }
    void setTextColour(const QColor& c);
    QColor textColour() const { return colour_; }
    // Fills the part with a colour under its picture (invalid: none).
    void setBack(const QColor& c);

    // Gives the part a picture, which replaces everything printed on it,
    // then prints the texts. Returns true when what the part shows changed.
    bool Put(const QPixmap* picture, std::initializer_list<Text> texts = {});
    bool Put(const QPixmap* picture, const QVector<Text>& texts);
    // Clears what is printed (the picture stays) and prints the texts.
    bool Relabel(std::initializer_list<Text> texts);
    bool Relabel(const QVector<Text>& texts);
    // Frame lines drawn in the text colour under the texts.
    void setLines(const QVector<QLine>& lines);

    const QPixmap* picture() const { return picture_; }
    const QVector<Text>& texts() const { return texts_; }
    // The printed texts as one string, "|" between them (tests).
    QString printed() const;
    // How often the part has been painted (tests, benchmarks).
    int paintCount() const { return paints_; }

signals:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool setTexts(const Text* begin, const Text* end);
    // The picture and the texts; repaints when either changed.
    bool apply(const QPixmap* picture, const Text* begin, const Text* end);

    const QPixmap* picture_ = nullptr;
    QVector<Text> texts_;
    QVector<QStaticText> staticTexts_;
    QVector<QLine> lines_;
    QFont fonts_[2];
    QColor colour_ = Qt::white;
    QColor back_;
    bool leftPressed_ = false;
    bool secondPress_ = false;
    int paints_ = 0;
};

}  // namespace ovr

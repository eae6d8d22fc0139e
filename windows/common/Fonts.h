// The forms' Japanese typefaces, mapped once onto the IPA fonts:
// "ＭＳ ゴシック" IPAGothic, "ＭＳ Ｐゴシック" IPAPGothic, "ＭＳ 明朝" IPAMincho,
// "ＭＳ Ｐ明朝" IPAPMincho. Sizes are in points, as the forms give them.
#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;

namespace ovr {

constexpr int TwipsPerPixel = 15;

extern const QString MsGothic;    // "ＭＳ ゴシック"
extern const QString MsPGothic;   // "ＭＳ Ｐゴシック"
extern const QString MsMincho;    // "ＭＳ 明朝"
extern const QString MsPMincho;   // "ＭＳ Ｐ明朝"

// Registers the substitutions; safe to call more than once.
void RegisterFontSubstitutions();

// A font of the given face and point size (0 leaves the toolkit's size).
QFont VbFont(const QString& face, double pointSize, bool bold = false, bool italic = false);

// Width of a text in twips, in the given font on the given device.
double TextWidthTwips(const QFont& f, const QString& text, const QPaintDevice* dev);
// Prints text with the top-left corner of its line at (x, y) twips.
void PrintAtTwips(QPainter& p, const QFont& f, double x, double y, const QString& text);

}  // namespace ovr

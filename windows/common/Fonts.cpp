#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ovr {

const QString MsGothic = QString::fromUtf8("ＭＳ ゴシック");
const QString MsPGothic = QString::fromUtf8("ＭＳ Ｐゴシック");
const QString MsMincho = QString::fromUtf8("ＭＳ 明朝");
const QString MsPMincho = QString::fromUtf8("ＭＳ Ｐ明朝");

void RegisterFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitution(MsGothic, "IPAGothic");
    QFont::insertSubstitution(MsPGothic, "IPAPGothic");
    QFont::insertSubstitution(MsMincho, "IPAMincho");
    QFont::insertSubstitution(MsPMincho, "IPAPMincho");
}

QFont VbFont(const QString& face, double pointSize, bool bold, bool italic) {
    RegisterFontSubstitutions();
    QFont f(face);
    if (pointSize > 0) f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

double TextWidthTwips(const QFont& f, const QString& text, const QPaintDevice* dev) {
    return QFontMetricsF(f, dev).horizontalAdvance(text) * TwipsPerPixel;
}

void PrintAtTwips(QPainter& p, const QFont& f, double x, double y, const QString& text) {
    p.setFont(f);
    const QFontMetricsF fm(f, p.device());
    p.drawText(QPointF(x / TwipsPerPixel, y / TwipsPerPixel + fm.ascent()), text);
}

}  // namespace ovr

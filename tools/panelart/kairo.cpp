// The connection diagrams' pictures for review: each of the 21 pictures at
// 1:1, and the IO diagram as the window shows it for every switch code.
#include <QDir>

#include <cstdio>

#include "KairoPictures.h"

namespace {

bool SaveImage(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "panelart: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

bool WriteKairoPictures(const QString& out) {
    using namespace ovr;
    const QString dir = out + QStringLiteral("/kairo");
    QDir().mkpath(dir);
    bool ok = true;
    for (int i = 0; i < MemKairoPicCount; ++i) {
        const auto pic = static_cast<MemKairoPic>(i);
        ok &= SaveImage(DrawMemKairo(pic).image, QStringLiteral("%1/%2.png").arg(dir, QLatin1String(MemKairoPicName(pic))));
    }
    ok &= SaveImage(DrawIoKairoBackground().image, dir + QStringLiteral("/IoKairo.png"));
    for (int k = 1; k < 16; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        ok &= SaveImage(DrawIoKairoOverlay(k).image, QStringLiteral("%1/IOP_%2.png").arg(dir, n));
        ok &= SaveImage(DrawIoKairo(k).image, QStringLiteral("%1/IoKairo_%2.png").arg(dir, n));
    }
    return ok;
}

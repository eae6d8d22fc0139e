// Writes every picture of the board panel to PNG files for review: each
// picture of each state set and each fixed picture at 1:1, one contact sheet
// per kind at 1:1 and enlarged, and the whole panel as the program shows it;
// and the connection diagrams' pictures (in the folder kairo).
//
//   panelart [output folder [settings file]]
//   (default: panelart-out and the shipped settings)
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

#include "BaseBoard.h"
#include "Fonts.h"
#include "Hard.h"
#include "HardPictures.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

bool WriteKairoPictures(const QString& out);

namespace {

using namespace ovr;

bool Save(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "panelart: cannot write %s\n", qPrintable(path));
    return false;
}

// Pictures side by side on grey, one row per set, with 4 px between them.
QImage Sheet(const QList<QList<QImage>>& rows, int scale) {
    int w = 0, h = 4;
    for (const auto& row : rows) {
        int rw = 4, rh = 0;
        for (const QImage& img : row) {
            rw += img.width() + 4;
            rh = std::max(rh, img.height());
        }
        w = std::max(w, rw);
        h += rh + 4;
    }
    QImage sheet(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x80, 0x80, 0x90));
    QPainter p(&sheet);
    p.scale(scale, scale);
    int y = 4;
    for (const auto& row : rows) {
        int x = 4, rh = 0;
        for (const QImage& img : row) {
            p.drawImage(x, y, img);
            x += img.width() + 4;
            rh = std::max(rh, img.height());
        }
        y += rh + 4;
    }
    return sheet;
}

}  // namespace

// The whole panel after the network has run a while on the given settings,
// then with every lamp lit and the switches and cable set off their
// defaults.
bool SavePanels(const QString& out, const QString& settingsPath) {
    SimState& s = Sim();
    QFont probe = VbFont(MsPGothic, 9);
    MeasureFontSizes(
        [&probe](float size) {
            probe.setPointSizeF(static_cast<double>(size));
            return QFontMetrics(probe).height();
        },
        s.FontSizes);
    try {
        DefSet_Setting_from_File(settingsPath.toStdString(), s.DefSetBuf);
    } catch (...) {
        std::fprintf(stderr, "panelart: cannot read %s\n", qPrintable(settingsPath));
        return false;
    }
    Network& net = s.net;
    net.setPanel(&HardPanelPort());
    net.LSI_Power_On_Preset();
    net.LSI_System_Reset();
    for (int i = 0; i < 4000; ++i) net.LSI_Step();
    Hard& panel = HardForm();
    panel.Hard_Boad_Paint();
    bool ok = Save(panel.grab().toImage(), out + QStringLiteral("/panel.png"));

    for (int n = 1; n <= 4; ++n) {
        net.Hard_B_MON_ON(n);
        net.Hard_B_PING_ON(n);
    }
    for (int n = 1; n <= 3; ++n) {
        net.Hard_B_LCARE_ON(n);
        net.Hard_B_MCARE_ON(n);
        net.IntLine[n] = static_cast<Byte>(n == 1 ? 7 : n == 2 ? 5 : 2);
        net.RegL(n, Reg::SSR) = static_cast<Byte>(n == 1 ? 0x0F : n == 2 ? 0x05 : 0x0A);
    }
    net.Hard_B4_DONA_ON();
    net.SaSwitch[1] = 0x3F;
    net.OwnSwitch[2] = 0x1A;
    net.BpsSwitch[3] = 1;
    net.DoSaSwitch = 0x2C;
    net.JackPlugged[2] = 0;
    net.IoInput[4] = 0x83;  // IOS 3, LFS latched
    net.IoInput[5] |= 1;
    net.IoInput[6] = 0x21;
    net.ClrhSwitch = VbTrue;
    net.PiSwitch[0] = 0x5A;
    net.PioOut[3] = 0xA5;
    net.PioOut[2] = 0x3C;
    panel.Hard_Boad_Paint();
    ok &= Save(panel.grab().toImage(), out + QStringLiteral("/panel_lit.png"));
    return ok;
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("panelart-out");
    QDir().mkpath(out);
    bool ok = true;

    QList<QList<QImage>> setRows;
    for (int s = 0; s < PicSetCount; ++s) {
        const auto set = static_cast<PicSet>(s);
        const PicSetInfo& info = PictureSetInfo(set);
        QList<QImage> row;
        for (int k = 0; k < info.count; ++k) {
            const QImage img = DrawPicture(set, k);
            ok &= Save(img, QStringLiteral("%1/%2_%3.png").arg(out, QLatin1String(info.name)).arg(k));
            row << img;
        }
        setRows << row;
    }
    QList<QList<QImage>> fixedRows{{}};
    for (int f = 0; f < FixedPicCount; ++f) {
        const auto pic = static_cast<FixedPic>(f);
        const QImage img = DrawFixed(pic);
        ok &= Save(img, QStringLiteral("%1/%2.png").arg(out, QLatin1String(FixedPictureName(pic))));
        if (pic != FixedPic::WIRE) fixedRows[0] << img;
    }
    ok &= Save(Sheet(setRows, 1), out + QStringLiteral("/sets.png"));
    ok &= Save(Sheet(setRows, 4), out + QStringLiteral("/sets_x4.png"));
    ok &= Save(Sheet(fixedRows, 1), out + QStringLiteral("/fixed.png"));
    ok &= Save(Sheet(fixedRows, 4), out + QStringLiteral("/fixed_x4.png"));
    ok &= SavePanels(out, argc > 2 ? QString::fromLocal8Bit(argv[2])
                                   : QStringLiteral(OV_DATA_DIR "/OvrinVDef.txt"));
    ok &= WriteKairoPictures(out);
    return ok ? 0 : 1;
}

// The target list: shown when two or more boards opened, one line per opened
// board with its SA, OWN, baud rate, monitor mode and phase; OK takes the
// selected line into TargetIndex, the close box leaves TargetIndex alone.
#pragma once

#include <QFont>
#include <QVector>
#include <QString>

#include "FixedFrameDialog.h"
#include "OvbTypes.h"

class QListWidget;
class QPushButton;

namespace ovb {

class OvbMenyTerget : public ovr::FixedFrameDialog {
    Q_OBJECT
public:
    // The load: size, place, font, the list's lines (first one selected)
    // and a beep.
    explicit OvbMenyTerget(QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QPushButton* OKSW = nullptr;

    void OKSW_Click();

    // The client area in twips.
    static constexpr int WidthTw = 9480;
    static constexpr int HeightTw = 4380;

    // What a paint prints: each line's text, top (pixels), font and colour
    // (&HBBGGRR or a system colour). Every paint starts from the window's
    // own font and colour; the smaller and the red lines change only what
    // that paint prints.
    struct Printed {
        QString text;
        int y;
        QFont font;
        std::uint32_t colour;
    };
    QVector<Printed> printed() const;

protected:
    void paintClient(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// The baud text of BoardBps: "12Mbps", " 6Mbps", " 3Mbps", " EXC  ".
QString OvbMenyTerget_Bps_Text(Byte bps);
// The list line of opened board i.
QString OvbMenyTerget_Line(int i);

// Creates the list, shows it modally and deletes it again; TargetIndex
// holds the choice.
void OvbMenyTerget_Show();

}  // namespace ovb

// Colours as the forms give them: &HBBGGRR (red in the low byte); values from
// &H80000000 up name the desktop's system colours.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace ovr {

constexpr std::uint32_t VbRed = 0xFF;
constexpr std::uint32_t VbBlue = 0xFF0000;
constexpr std::uint32_t VbYellow = 0xFFFF;
constexpr std::uint32_t VbButtonText = 0x80000012;   // normal text of the memory windows
constexpr std::uint32_t VbWindowText = 0x80000008;
constexpr std::uint32_t VbButtonFace = 0x8000000F;
constexpr std::uint32_t VbWindow = 0x80000005;

inline QColor VbColor(std::uint32_t c) {
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x06: return pal.color(QPalette::Shadow);        // window frame
        case 0x07: return pal.color(QPalette::WindowText);    // menu text
        case 0x08: return pal.color(QPalette::WindowText);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x0C: return pal.color(QPalette::Dark);          // application workspace
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x10: return pal.color(QPalette::Mid);           // button shadow
        case 0x14: return pal.color(QPalette::Light);         // button highlight
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace ovr

// Upper-case hexadecimal text of a value with a fixed number of digits
// (leading zeros kept), made without the toolkit's general formatting: the
// board windows make several hundred of these at every poll.
#pragma once

#include <QString>

#include <cstdint>

namespace ovr {

inline QString HexText(std::uint32_t value, int digits) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    QString text(digits, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = QLatin1Char(Digits[value & 0xF]);
        value >>= 4;
    }
    return text;
}

}  // namespace ovr

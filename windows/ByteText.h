// The texts of a byte that the memory windows draw, made once for every
// value: LSI_Hex2 and LSI_Bin8.
#pragma once

#include <QString>

#include "Zrt57.h"

namespace ovr {

const QString& ByteHexText(Byte v);
const QString& ByteBinText(Byte v);

}  // namespace ovr

// The register windows' texts of a byte, made once: LSI_Hex2 and LSI_Bin8 of
// every value.
#pragma once

#include <QString>

#include "Zrt57.h"

namespace ovr::regwin {

const QString& HexText(Byte v);
const QString& BinText(Byte v);

}  // namespace ovr::regwin

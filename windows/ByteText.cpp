#include "ByteText.h"

#include <array>

#include "Network.h"

namespace ovr {

namespace {

struct Texts {
    std::array<QString, 256> hex, bin;
    Texts() {
        for (int v = 0; v < 256; ++v) {
            hex[static_cast<size_t>(v)] = QString::fromStdString(LSI_Hex2(v));
            bin[static_cast<size_t>(v)] = QString::fromStdString(LSI_Bin8(v));
        }
    }
};

const Texts& All() {
    static const Texts texts;
    return texts;
}

}  // namespace

const QString& ByteHexText(Byte v) { return All().hex[v]; }
const QString& ByteBinText(Byte v) { return All().bin[v]; }

}  // namespace ovr

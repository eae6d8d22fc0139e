// Arbitrary bytes into the settings reader: it must either read 101 items or
// throw SettingsFileError, never crash or hang; what it reads must compose
// and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovr::DefSetBufT buf;
    try {
        ovr::DefSet_Setting_from_Bytes(std::string_view(reinterpret_cast<const char*>(data), size), buf);
    } catch (const ovr::SettingsFileError&) {
        return 0;
    }
    ovr::DefSetBufT again;
    ovr::DefSet_Setting_from_Bytes(ovr::DefSet_Compose(buf), again);
    if (!(again == buf)) std::abort();
    return 0;
}

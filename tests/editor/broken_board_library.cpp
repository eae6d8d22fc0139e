// Board libraries that the loader finds but cannot load, for the editor's
// binding of its board library: built once with OVBTEST_DRIVER as the
// "driver" library, once linked to that driver, which the loader never
// finds, and once with the driver's function left undefined.
#include <cstdint>

extern "C" std::int32_t OvbTestDriverVersion();

#ifdef OVBTEST_DRIVER
extern "C" std::int32_t OvbTestDriverVersion() { return 0x110; }
#else
extern "C" std::int32_t OvbGetVersion() { return OvbTestDriverVersion(); }
#endif

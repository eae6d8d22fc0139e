// The board-access library as the editor declares it. The library is bound
// by name at the first call of any of these, and each function is looked up
// by name at its own first call. A library that cannot be loaded (found
// but unloadable, or found nowhere, not even beside the program) or a
// function that cannot be found ends the program with the loader's report
// (exit status 1).
//
// Nothing but OvbPciBoard calls these.
#pragma once

#include <cstdint>
#include <string>

namespace ovb {

std::int32_t OvbGetVersion();
std::int32_t OvbCountDevice();
std::int32_t OvbOpenHandle(std::int32_t index);
std::int32_t OvbGetLastError();
std::int32_t OvbCloseHandle(std::int32_t handle);
std::int32_t OvbReadByte(std::int32_t handle, std::int32_t offset, std::uint8_t& value);
std::int32_t OvbReadWord(std::int32_t handle, std::int32_t offset, std::int32_t& value);
std::int32_t OvbReadDWord(std::int32_t handle, std::int32_t offset, std::int32_t& value);
std::int32_t OvbWriteByte(std::int32_t handle, std::int32_t offset, std::uint8_t value);
std::int32_t OvbWriteWord(std::int32_t handle, std::int32_t offset, std::int16_t value);
std::int32_t OvbWriteDWord(std::int32_t handle, std::int32_t offset, std::int32_t value);
// The library has these too; the editor never calls them, so they are
// declared and never bound.
std::int32_t OvbSetStation(std::int32_t handle, std::int32_t station);
std::int32_t OvbGetStation(std::int32_t handle, std::int32_t& station);

// The name the library is loaded by. The system's loader looks for it as
// for any library (a library of that name loaded already, the library path,
// its cache, its default folders). Only when the loader's report says that
// it found no file of that name anywhere is the file of that name in the
// program's own folder taken (the simulated boards the build puts there),
// with one line on standard error saying so; a file of that name in the
// current folder, where an empty folder of the library path sends the
// loader, is never passed over. A name with '/' (tests) is loaded as it
// stands. When the loader takes long (a FIFO on its way), one line on
// standard error says what the editor is waiting for.
extern std::string OvbDllName;
// Tests: forget the binding, so the next call binds afresh (the library
// itself stays loaded).
void OvbDll_Unbind();
// The functions bound so far, in the order of binding.
const std::string& OvbDll_BoundNames();

}  // namespace ovb

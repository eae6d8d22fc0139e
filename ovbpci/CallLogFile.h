// The file of the call log (OVBPCI_LOG).
#pragma once

#include <cstdio>

namespace ovbpci {

// Opens path for the call log, emptied, and created when missing. Only a
// regular file is taken, and the opening never waits (a FIFO without a
// reader would hold the caller for good). When the file cannot be used:
// one line on standard error naming it and the reason, and nullptr; the
// library then runs without a log.
std::FILE* OpenCallLogFile(const char* path);

}  // namespace ovbpci

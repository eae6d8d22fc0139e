// The file of the call log (OVBPCI_LOG).
#pragma once

#include <cstdio>

namespace ovbpci {

// Opens path for the call log, emptied, and created when missing. Only a
// regular file is taken, and the opening never waits (a FIFO without a
// reader would hold the caller for good). When the file cannot be used:
// one line on standard error naming it and the reason, and nullptr; the
// library then runs without a log.
//
// A write to the stream that fails (a full disk, say) gives one line on
// standard error naming the file and the reason, and ends the log: the
// file is closed, and whatever the stream is given afterwards is dropped
// without a try. The stream itself never reports an error.
std::FILE* OpenCallLogFile(const char* path);

}  // namespace ovbpci

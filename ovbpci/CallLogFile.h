// The file of the call log (OVBPCI_LOG).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ovbpci {

// Writes one of the library's lines to standard error as the call log writes
// to its file: where standard error is a file that the file-size limit
// stops, what fits is written and the rest is dropped, and the program goes
// on (SIGXFSZ is held back for the write and the program's own signal
// settings stay as they were).
void SayOnStandardError(std::string_view line);

class CallLogFile {
public:
    // Opens path for the call log, emptied, and created when missing. Only
    // a regular file is taken, and the opening never waits (a FIFO without
    // a reader would hold the caller for good). When the file cannot be
    // used: one line on standard error naming it and the reason, and
    // nullptr; the library then runs without a log.
    static std::unique_ptr<CallLogFile> Open(const char* path);

    ~CallLogFile();
    CallLogFile(const CallLogFile&) = delete;
    CallLogFile& operator=(const CallLogFile&) = delete;

    // Appends text to the file at once. The first write that fails (a full
    // disk, the file-size limit) gives one line on standard error naming
    // the file and the reason, and ends the log: the file is closed, and
    // whatever comes afterwards is dropped without a try. A write past the
    // file-size limit fails like any other: the signal the system raises
    // for it (SIGXFSZ, which would end the program) is held back and taken
    // away, whoever set the limit and whenever, and the program's own
    // signal settings stay as they were. The lines on standard error are
    // written the same way.
    void write(std::string_view text);

    // Whether a write has failed and ended the log.
    bool ended() const { return fd_ < 0; }

private:
    CallLogFile(int fd, const char* path) : fd_(fd), path_(path) {}

    int fd_;  // -1 once a write has failed
    std::string path_;
};

}  // namespace ovbpci

// A built program started as a process with its standard descriptors
// closed, and a look at its descriptors while it runs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <string>

namespace ovr::test {

// For QProcess::setChildProcessModifier (between fork and exec, so system
// calls only): standard input, output and error closed, as `<&- >&- 2>&-`
// leaves them, and none of the test's other descriptors passed on, as a
// shell passes on none.
inline void CloseStandardDescriptorsInChild() {
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    close(0);
    close(1);
    close(2);
}

// Whether the running process's descriptors 0, 1 and 2 lead to /dev/null,
// 0 open for reading and 1 and 2 for writing, and none of its other
// descriptors does (it opened /dev/null for those three only).
inline ::testing::AssertionResult StandardDescriptorsOnDevNull(qint64 pid) {
    namespace fs = std::filesystem;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::map<int, std::string> table;  // what each descriptor leads to
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(proc + "/fd", ec)) {
        std::error_code gone;  // a descriptor closed since it was listed
        const fs::path target = fs::read_symlink(e.path(), gone);
        if (!gone) table[std::stoi(e.path().filename().string())] = target.string();
    }
    if (ec) return ::testing::AssertionFailure() << proc << "/fd: " << ec.message();
    QStringList faults;
    for (const auto& [fd, target] : table)
        if (fd > 2 && target == "/dev/null") faults << QStringLiteral("%1 also leads to /dev/null").arg(fd);
    for (int fd = 0; fd <= 2; ++fd) {
        const auto at = table.find(fd);
        if (at == table.end()) {
            faults << QStringLiteral("%1 is closed").arg(fd);
            continue;
        }
        if (at->second != "/dev/null") {
            faults << QStringLiteral("%1 leads to %2").arg(fd).arg(QString::fromStdString(at->second));
            continue;
        }
        // The open flags, in octal, on the line "flags:" of its fdinfo.
        QFile info(QString::fromStdString(proc + "/fdinfo/" + std::to_string(fd)));
        int flags = -1;
        if (info.open(QIODevice::ReadOnly))
            for (const QByteArray& line : info.readAll().split('\n'))
                if (line.startsWith("flags:")) flags = line.mid(6).trimmed().toInt(nullptr, 8);
        const int wanted = fd == 0 ? O_RDONLY : O_WRONLY;
        if (flags < 0 || (flags & O_ACCMODE) != wanted)
            faults << QStringLiteral("%1 is open with flags %2").arg(fd).arg(flags, 0, 8);
    }
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "descriptors of " << pid << ": " << faults.join("; ").toStdString();
}

}  // namespace ovr::test

// The board library's call log (OVBPCI_LOG) on a file in a temporary
// folder, against a plain write(2) of a line as long as the call's line.
// The library takes the log as a program gets it: OVBPCI_LOG set before its
// first call, no file-size limit.
//
//   BM_LoggedRead           OvbReadByte on the default board (manual clock,
//                           so the board never steps) with the log on: the
//                           call and its one line in the file
//   BM_PlainWrite           write(2) of a line of the same length to a file
//                           of its own
//   BM_WriteWithXfszBlocked the same write with SIGXFSZ blocked around it
//                           and the mask put back: what the log does for
//                           each line, as any write may meet a file-size
//                           limit lowered at that moment
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "OvbPci.h"

namespace {

std::string g_folder;
std::int32_t g_handle = -1;
std::string g_line;  // as long as an OvbReadByte line of the log

// A file of the folder for one benchmark's writes, emptied.
int OpenPlain(const char* name) {
    return open((g_folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void BM_LoggedRead(benchmark::State& state) {
    std::uint8_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OvbReadByte(g_handle, 0, &value));
}
BENCHMARK(BM_LoggedRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainWrite(benchmark::State& state) {
    const int fd = OpenPlain("plain.log");
    for (auto _ : state) benchmark::DoNotOptimize(write(fd, g_line.data(), g_line.size()));
    close(fd);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteWithXfszBlocked(benchmark::State& state) {
    const int fd = OpenPlain("blocked.log");
    sigset_t xfsz;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    for (auto _ : state) {
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, &xfsz, &mask);
        benchmark::DoNotOptimize(write(fd, g_line.data(), g_line.size()));
        pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    }
    close(fd);
}
BENCHMARK(BM_WriteWithXfszBlocked)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    char folder[] = "/tmp/ovbpci_log_bench_XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("ovbpci_log_bench: mkdtemp");
        return 1;
    }
    g_folder = folder;
    const std::string log = g_folder + "/calls.log";
    setenv("OVBPCI_LOG", log.c_str(), 1);
    setenv("OVBPCI_SIM", "clock=manual", 1);
    g_handle = OvbOpenHandle(0);
    struct stat before{}, after{};
    std::uint8_t value = 0;
    stat(log.c_str(), &before);
    const bool read = OvbReadByte(g_handle, 0, &value) == OVB_OK;
    stat(log.c_str(), &after);
    if (g_handle < 0 || !read || after.st_size <= before.st_size) {
        std::fprintf(stderr, "ovbpci_log_bench: no board to read, or no call log in %s\n", log.c_str());
        std::filesystem::remove_all(g_folder);
        return 1;
    }
    g_line.assign(static_cast<size_t>(after.st_size - before.st_size) - 1, 'x');
    g_line += '\n';

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    return 0;
}

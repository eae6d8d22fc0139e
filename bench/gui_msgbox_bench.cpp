// The message box (offscreen): building a box whose text is one line
// without blanks, far wider than the screen, as a report naming a file deep
// in a folder tree gives it, from the constructor's call until the box is
// laid out (not shown).
//
//   BM_BuildBox/<n>   a line of n characters (10 kB, 100 kB, 1 MB)
//
// Each reports the lines the box shows (lines).
#include <QApplication>
#include <QLabel>
#include <QString>

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "FixedMessageBox.h"

namespace {

using namespace ovr;

// n characters with no blank and no other place a line may end at.
QString LineWithoutBlanks(qsizetype n) {
    QString s;
    s.reserve(n);
    while (s.size() < n) s += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    s.truncate(n);
    return s;
}

void BM_BuildBox(benchmark::State& state) {
    const QString text = LineWithoutBlanks(state.range(0));
    qsizetype lines = 0;
    for (auto _ : state) {
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), text, QMessageBox::Ok);
        lines = box.textLabel()->text().count(QLatin1Char('\n')) + 1;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BuildBox)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

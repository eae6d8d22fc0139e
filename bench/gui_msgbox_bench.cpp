// The message box (offscreen, on a 1920x1080 screen): building a box whose
// text is far wider and taller than the screen, from the constructor's call
// until the box is laid out (not shown).
//
//   BM_BuildBox/<n>       one line without blanks of n characters (10 kB,
//                         100 kB, 1 MB), as a report naming a file deep in
//                         a folder tree gives it
//   BM_JapaneseText       1 MB of Japanese sentences in one line
//   BM_CombiningMarks     1 MB of letters each carrying combining marks
//   BM_ZeroWidthRun       500,000 zero-width spaces, then a line without
//                         blanks (1 MB in all)
//   BM_HugeCluster        one letter carrying 200,000 combining marks
//   BM_FullClusters       1 MB of "a" carrying 30 combining acutes, repeated
//                         (the most marks the box shows on a letter)
//   BM_ZeroWidthLetters   1 MB of 30 zero-width spaces before each letter
//                         (the longest run of them the box shows)
//   BM_ThaiWords          1 MB of Thai words without blanks (Thai is broken
//                         into words through a dictionary)
//   BM_SaraAm             1 MB of Thai SARA AM, which the shaper joins into
//                         one piece the toolkit cannot break
//   BM_LongCluster        a consonant carrying 1,000,000 spacing vowel signs
//                         between words: one cluster, found from its start
//   BM_SoftHyphens        1 MB of Japanese with a soft hyphen after every
//                         character (a line holding one is measured by
//                         drawing it)
//
// Each reports the lines the box shows (lines).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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

// Japanese sentences with numbers, n characters, no line end.
QString JapaneseText(qsizetype n) {
    QString s;
    s.reserve(n + 64);
    for (int i = 1; s.size() < n; ++i)
        s += QString::fromUtf8("第%1項：設定ファイルが保存されているフォルダーに異常があります。").arg(i);
    s.truncate(n);
    return s;
}

// Thai sentences without blanks, n characters, no line end.
QString ThaiWords(qsizetype n) {
    const QString sentence = QString::fromUtf8("ภาษาไทยเป็นภาษาที่มีระดับเสียงของคำแน่นอนหรือวรรณยุกต์"
                                               "การเขียนภาษาไทยไม่เว้นวรรคระหว่างคำ");
    QString s = sentence.repeated(n / sentence.size() + 1);
    s.truncate(n);
    return s;
}

// Letters each carrying one to four combining marks, n characters.
QString CombiningMarks(qsizetype n) {
    const char16_t marks[] = {0x0301, 0x0308, 0x0323, 0x0302};
    QString s;
    s.reserve(n + 8);
    for (int i = 0; s.size() < n; ++i) {
        s += QChar(u'a' + i % 26);
        for (int k = 0; k <= i % 4; ++k) s += QChar(marks[(i + k) % 4]);
    }
    s.truncate(n);
    return s;
}

// A unit repeated to n characters.
QString Repeated(const QString& unit, qsizetype n) {
    QString s = unit.repeated(n / unit.size() + 1);
    s.truncate(n);
    return s;
}

void BuildBox(benchmark::State& state, const QString& text) {
    qsizetype lines = 0;
    for (auto _ : state) {
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), text, QMessageBox::Ok);
        lines = box.textArea()->lineCount();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_BuildBox(benchmark::State& state) { BuildBox(state, LineWithoutBlanks(state.range(0))); }
BENCHMARK(BM_BuildBox)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_JapaneseText(benchmark::State& state) { BuildBox(state, JapaneseText(1'000'000)); }
BENCHMARK(BM_JapaneseText)->Unit(benchmark::kMillisecond);

void BM_CombiningMarks(benchmark::State& state) { BuildBox(state, CombiningMarks(1'000'000)); }
BENCHMARK(BM_CombiningMarks)->Unit(benchmark::kMillisecond);

void BM_ZeroWidthRun(benchmark::State& state) {
    BuildBox(state, QString(500'000, QChar(0x200B)) + LineWithoutBlanks(500'000));
}
BENCHMARK(BM_ZeroWidthRun)->Unit(benchmark::kMillisecond);

void BM_HugeCluster(benchmark::State& state) {
    BuildBox(state, QLatin1Char('a') + QString(200'000, QChar(0x0301)));
}
BENCHMARK(BM_HugeCluster)->Unit(benchmark::kMillisecond);

void BM_FullClusters(benchmark::State& state) {
    BuildBox(state, Repeated(QLatin1Char('a') + QString(30, QChar(0x0301)), 1'000'000));
}
BENCHMARK(BM_FullClusters)->Unit(benchmark::kMillisecond);

void BM_ZeroWidthLetters(benchmark::State& state) {
    BuildBox(state, Repeated(QString(30, QChar(0x200B)) + QLatin1Char('a'), 1'000'000));
}
BENCHMARK(BM_ZeroWidthLetters)->Unit(benchmark::kMillisecond);

void BM_ThaiWords(benchmark::State& state) { BuildBox(state, ThaiWords(1'000'000)); }
BENCHMARK(BM_ThaiWords)->Unit(benchmark::kMillisecond);

void BM_SaraAm(benchmark::State& state) { BuildBox(state, QString(1'000'000, QChar(0x0E33))); }
BENCHMARK(BM_SaraAm)->Unit(benchmark::kMillisecond);

void BM_LongCluster(benchmark::State& state) {
    BuildBox(state, QStringLiteral("start words \u0915") + QString(1'000'000, QChar(0x093E)) +
                        QStringLiteral(" end words"));
}
BENCHMARK(BM_LongCluster)->Unit(benchmark::kMillisecond);

void BM_SoftHyphens(benchmark::State& state) {
    const QString japanese = JapaneseText(500'000);
    QString s;
    s.reserve(2 * japanese.size());
    for (QChar c : japanese) s += QString(c) + QChar(0x00AD);
    BuildBox(state, s);
}
BENCHMARK(BM_SoftHyphens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform with one screen of 1920x1080, unless a platform
    // is named.
    QTemporaryDir folder;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = QDir(folder.path()).filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
            return 1;
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// How long a large question file takes to load and how much memory it holds: the word list
// alone, and the whole load as "&Load" does it once the dialog has named the file.
//
// The file comes from PELMAR_BENCH_FILE (scripts/bench.sh makes one of 1,000,000 pairs with
// bench/make_question_file.py). Peak memory is the process's high-water mark, reset before
// each measured load.

#include "Application.h"
#include "Pelmart.h"
#include "StringList.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
QString BenchFile()
{
    return QString::fromLocal8Bit(qgetenv("PELMAR_BENCH_FILE"));
}

// Kilobytes from a line of /proc/self/status, such as "VmHWM:".
long StatusKilobytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// The high-water mark starts again from the present resident size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double FileBytes()
{
    return double(QFileInfo(BenchFile()).size());
}

void SetMemoryCounters(benchmark::State &state, long residentBefore, qsizetype listBytes)
{
    state.counters["file_MB"] = FileBytes() / 1e6;
    state.counters["list_MB"] = double(listBytes) / 1e6;
    state.counters["peak_rise_MB"] = double(StatusKilobytes("VmHWM:") - residentBefore) * 1024 / 1e6;
}
} // namespace

static void StringListLoadFromFile(benchmark::State &state)
{
    const QString path = BenchFile();
    qsizetype listBytes = 0;
    long residentBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        residentBefore = StatusKilobytes("VmRSS:");
        ResetPeak();
        state.ResumeTiming();
        TStringList list;
        list.LoadFromFile(path);
        benchmark::DoNotOptimize(list.Count());
        listBytes = list.ByteSize();
        state.PauseTiming();
        SetMemoryCounters(state, residentBefore, listBytes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FileBytes()));
}
BENCHMARK(StringListLoadFromFile)->Unit(benchmark::kMillisecond);

// A friend of the main window, so it can run the load without the dialog in front of it.
class QuestionLoadBenchmark
{
public:
    static void Run(benchmark::State &state)
    {
        const QString path = BenchFile();
        TApplication application;
        Application->Initialize();
        Application->SetTitle("PelmarTEST 2.3");
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        Application->CreateForm(Form2);
        for (auto _ : state) {
            state.PauseTiming();
            // Start every load from an empty list, as the first load of a run does.
            Form1->LoadQuestionFile(QStringLiteral(PELMAR_SAMPLES_DIR "/first-steps.dat"));
            const long residentBefore = StatusKilobytes("VmRSS:");
            ResetPeak();
            state.ResumeTiming();
            Form1->LoadQuestionFile(path);
            state.PauseTiming();
            SetMemoryCounters(state, residentBefore, Form1->WordList->ByteSize());
            state.counters["pairs"] = double(Form1->Label6->Caption().toInt());
            state.ResumeTiming();
        }
        Form1 = nullptr;
        AboutBox = nullptr;
        Form2 = nullptr;
    }
};

static void FullLoad(benchmark::State &state)
{
    QuestionLoadBenchmark::Run(state);
}
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qtApplication(argc, argv);
    if (BenchFile().isEmpty() || !QFile::exists(BenchFile())) {
        std::fprintf(stderr,
                     "PELMAR_BENCH_FILE must name a question file (bench/make_question_file.py makes one)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The program's costs, measured in one run against references measured in the same run.
// Pieces run as Google Benchmark cases; the paths a person drives run through the real
// windows (under Xvfb from scripts/bench.sh), clicks and all, each timed until the result
// is painted. The files come from scripts/bench.sh: PELMAR_BENCH_DIR holds pairs-<n>.dat and
// log-<n>.rec for n = 10k, 100k and 1m. Figures every case reports beyond its mean time go
// into counters (milliseconds unless named otherwise), read by bench/report.py.

#include "Application.h"
#include "FileBytes.h"
#include "Pelmart.h"
#include "Startup.h"
#include "StringList.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char *SizeName(int64_t pairs)
{
    return pairs == 10000 ? "10k" : pairs == 100000 ? "100k" : "1m";
}

QString BenchFile(const char *kind, int64_t pairs)
{
    return QString::fromLocal8Bit(qgetenv("PELMAR_BENCH_DIR")) +
           QStringLiteral("/%1-%2.%3")
               .arg(QLatin1String(kind), QLatin1String(SizeName(pairs)),
                    QLatin1String(kind[0] == 'p' ? "dat" : "rec"));
}

double Percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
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

// Everything waiting is handled: layouts, and paints flushed to the screen.
void Settle()
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
}
} // namespace

// The quiz's state is read through the session and set as a person's actions would.
class QuestionLoadBenchmark
{
public:
    static void Load(const QString &path) { Form1->OpenAtStart(path); }
    static void StartEndlessRound()
    {
        // As after "&Load": START is offered; no round end while answers are timed.
        Form1->BitBtn3->setEnabled(true);
        Form1->BitBtn4->setEnabled(true);
        Form1->Session().SetQuestionsPerRound(1 << 30);
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        Settle();
    }
    // The whole answer; handlerMs, when given, gets the part until the click is handled (the
    // rest is layout and paint).
    static double TimedAnswer(int k, double *handlerMs = nullptr)
    {
        TButton *const choices[] = {Form1->Btn1, Form1->Btn2, Form1->Btn3, Form1->Btn4};
        const auto start = Clock::now();
        QTest::mouseClick(choices[k % 4], Qt::LeftButton);
        if (handlerMs)
            *handlerMs = MsSince(start);
        Settle();
        return MsSince(start);
    }
};
using Quiz = QuestionLoadBenchmark;

// ---- pieces ----

static void ListLoad(benchmark::State &state)
{
    const QString path = BenchFile("pairs", state.range(0));
    for (auto _ : state) {
        TStringList list;
        list.LoadFromFile(path);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(ListLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The reference for loading: counting the file's lines with wc, as a whole process.
static void WcLines(benchmark::State &state)
{
    const std::string path = BenchFile("pairs", state.range(0)).toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        const char *argv[] = {"wc", "-l", path.c_str(), nullptr};
        posix_spawnp(&child, "wc", &actions, nullptr, const_cast<char **>(argv), environ);
        waitpid(child, nullptr, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(WcLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// ---- the real windows ----

// The load as "&Load" runs it once the dialog has named the file: the program's own work.
static void ProgramLoad(benchmark::State &state)
{
    const QString path = BenchFile("pairs", state.range(0));
    const QString small = BenchFile("pairs", 10000);
    for (auto _ : state) {
        state.PauseTiming();
        Quiz::Load(small);
        Settle();
        state.ResumeTiming();
        Quiz::Load(path);
    }
}
BENCHMARK(ProgramLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The memory the first large load of a run adds, its peak included. Run in a fresh process:
// once freed, memory stays with the allocator and a later load would seem to cost nothing.
// A small file with the same header goes first, so that the fonts its sizes ask for are
// already loaded and only the word list is counted.
static void LoadMemory(benchmark::State &state)
{
    const QString path = BenchFile("pairs", 1000000);
    for (auto _ : state) {
        Quiz::Load(BenchFile("pairs", 10000));
        Settle();
        const long before = StatusKilobytes("VmRSS:");
        const long anonBefore = StatusKilobytes("RssAnon:");
        ResetPeak();
        Quiz::Load(path);
        const double file = double(QFileInfo(path).size());
        state.counters["peak_rise_per_file"] = double(StatusKilobytes("VmHWM:") - before) * 1024 / file;
        state.counters["kept_per_file"] = double(StatusKilobytes("VmRSS:") - before) * 1024 / file;
        state.counters["anon_kept_per_file"] = double(StatusKilobytes("RssAnon:") - anonBefore) * 1024 / file;
    }
}
BENCHMARK(LoadMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A click on a choice until the next question is painted.
static void Answer(benchmark::State &state)
{
    Quiz::Load(BenchFile("pairs", state.range(0)));
    Quiz::StartEndlessRound();
    std::vector<double> samples, handled;
    int k = 0;
    for (auto _ : state) {
        double handlerMs = 0;
        samples.push_back(Quiz::TimedAnswer(k++, &handlerMs));
        handled.push_back(handlerMs);
    }
    state.counters["median"] = Percentile(samples, 0.5);
    state.counters["p99"] = Percentile(samples, 0.99);
    state.counters["handler_median"] = Percentile(handled, 0.5);
}
BENCHMARK(Answer)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1500)->Unit(benchmark::kMillisecond);

// The first answer of a run against the answers after it. Run in a process of its own,
// started as the program starts: the person needs well over a second to load a file and
// press START, so the event loop runs that long first.
static void FirstAnswer(benchmark::State &state)
{
    for (auto _ : state) {
        QTest::qWait(1000);
        Quiz::Load(BenchFile("pairs", 10000));
        Quiz::StartEndlessRound();
        double firstHandlerMs = 0;
        const double first = Quiz::TimedAnswer(0, &firstHandlerMs);
        std::vector<double> others;
        for (int k = 1; k < 200; ++k)
            others.push_back(Quiz::TimedAnswer(k));
        state.counters["first"] = first;
        state.counters["others_median"] = Percentile(others, 0.5);
        state.counters["others_p99"] = Percentile(others, 0.99);
        state.counters["first_handler"] = firstHandlerMs;
    }
}
BENCHMARK(FirstAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
// Answers the next file dialog at once with path, as a person whose choice is made; tells
// when the dialog was first painted.
struct DialogPerson : QObject
{
    QString path;
    Clock::time_point shown{};
    bool answered = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !answered && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QFileDialog *>(static_cast<QWidget *>(watched)->window());
            if (dialog) {
                shown = Clock::now();
                answered = true;
                QTimer::singleShot(0, dialog, [this, dialog] {
                    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    name->setText(path);
                    QTest::keyClick(name, Qt::Key_Return);
                });
            }
        }
        return false;
    }
};

// Click on "Load" until the loaded file is painted; how long the dialog took to show.
double LoadThroughDialog(const QString &path, double &showMs)
{
    DialogPerson person;
    person.path = path;
    qApp->installEventFilter(&person);
    const auto start = Clock::now();
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    Settle();
    const double total = MsSince(start);
    qApp->removeEventFilter(&person);
    showMs = std::chrono::duration<double, std::milli>(person.shown - start).count();
    return total;
}
} // namespace

// The whole "&Load" with its dialog, 100,000 pairs: the first of the run, then later ones.
static void LoadWithDialog(benchmark::State &state)
{
    const QString path = BenchFile("pairs", 100000);
    for (auto _ : state) {
        double showMs = 0;
        const double first = LoadThroughDialog(path, showMs);
        const double firstShowMs = showMs;
        std::vector<double> totals, shows;
        for (int k = 0; k < 9; ++k) {
            totals.push_back(LoadThroughDialog(path, showMs));
            shows.push_back(showMs);
        }
        state.counters["first"] = first;
        state.counters["first_show"] = firstShowMs;
        state.counters["later_median"] = Percentile(totals, 0.5);
        state.counters["later_show_median"] = Percentile(shows, 0.5);
    }
}
BENCHMARK(LoadWithDialog)->Iterations(1)->Unit(benchmark::kMillisecond);

// Saving the log once the save dialog has named the file.
static void SaveLog(benchmark::State &state)
{
    Form2->Memo1->SetText(ReadFileBytes(BenchFile("log", state.range(0))));
    const QString target = QString::fromLocal8Bit(qgetenv("PELMAR_BENCH_DIR")) + QStringLiteral("/saved.rec");
    std::vector<double> texts, writes;
    for (auto _ : state) {
        const auto start = Clock::now();
        const AnsiString text = Form2->Memo1->Text();
        texts.push_back(MsSince(start));
        const auto writing = Clock::now();
        WriteFileBytes(target, text);
        writes.push_back(MsSince(writing));
    }
    state.counters["text"] = Percentile(texts, 0.5);
    state.counters["write"] = Percentile(writes, 0.5);
}
BENCHMARK(SaveLog)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening a record file once the dialog has named it, until the result window is painted.
static void OpenRecord(benchmark::State &state)
{
    const QString path = BenchFile("log", state.range(0));
    Form2->Show();
    (void)QTest::qWaitForWindowExposed(Form2);
    for (auto _ : state) {
        Form2->Memo1->SetText(ReadFileBytes(path));
        Settle();
    }
    Form2->Memo1->SetText(AnsiString());
    Form2->Close();
    Settle();
}
BENCHMARK(OpenRecord)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One line added to the log with the result window shown, and its paint.
static void LogAppend(benchmark::State &state)
{
    Form2->Memo1->SetText(ReadFileBytes(BenchFile("log", state.range(0))));
    Form2->Show();
    (void)QTest::qWaitForWindowExposed(Form2);
    Form2->Memo1->moveCursor(QTextCursor::End);
    Settle();
    const AnsiString line = "× understand 12345 / 理解する 12345"_sjis;
    std::vector<double> appends, paints;
    for (auto _ : state) {
        const auto start = Clock::now();
        Form2->AppendLog(line);
        appends.push_back(MsSince(start) * 1000);
        const auto painting = Clock::now();
        Settle();
        paints.push_back(MsSince(painting));
    }
    state.counters["append_us"] = Percentile(appends, 0.5);
    state.counters["paint"] = Percentile(paints, 0.5);
    Form2->Memo1->SetText(AnsiString());
    Form2->Close();
    Settle();
}
BENCHMARK(LogAppend)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication qtApplication(argc, argv);
    if (qEnvironmentVariableIsEmpty("PELMAR_BENCH_DIR")) {
        std::fprintf(stderr, "PELMAR_BENCH_DIR must name the folder scripts/bench.sh fills\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // The windows as the program builds them at start.
    TApplication application;
    CreateProgramWindows();
    (void)QTest::qWaitForWindowExposed(Form1);
    // The learner's files sit in the folder the first dialog opens in, as the samples do.
    Form1->OpenDialog1->InitialDir = QString::fromLocal8Bit(qgetenv("PELMAR_BENCH_DIR"));
    FinishStart();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Form1 = nullptr;
    AboutBox = nullptr;
    Form2 = nullptr;
    return 0;
}

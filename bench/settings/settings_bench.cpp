// Reading N registered design programs as the start-up does (the sub keys of
// EquipmentDesign/DesignPrograms, then seven values of each through the settings keys)
// beside a bare read of the same values with one QSettings. Each iteration marks the file
// changed first, so both parse it afresh.

#include "morvit/morvitcomponents.h"
#include "morvit/morvitsettingskey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Compares two ways of reading the same generated settings file. ConfigFolder writes one file per
// program count and hands its folder to both benchmarks, which locate the file again with FileIn,
// so writer and readers agree on the path. Within each timed loop MarkChanged moves the file's
// time stamp while the clock is paused, then every name in this list is read for each program. The
// run prints timings and sets no limit on their ratio.
const QStringList kValues{QStringLiteral("ProgramName"),  QStringLiteral("ServerName"),
                          QStringLiteral("InputPrompt"),  QStringLiteral("SaveAsPrompt"),
                          QStringLiteral("ResultsPrompt"), QStringLiteral("Modes"),
                          QStringLiteral("TemplateName")};

// One settings folder per program count for the whole run.
QString ConfigFolder(int programs)
{
    // Static, so the generated files outlast every benchmark and are removed when the process
    // ends.
    static QTemporaryDir root;
    static std::map<int, QString> folders;
    if (const auto found = folders.find(programs); found != folders.end())
        return found->second;
    const QString folder = root.filePath(QStringLiteral("config%1").arg(programs));
    const QString file = Morvit::MorvitSettingsKey::FileIn(folder);
    // QFile::open does not create missing directories, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    for (int i = 0; i < programs; ++i) {
        // One arg call fills every %1 with the index padded to five digits: i = 7 gives section
        // P00007 and ProgramName=program00007. InputPrompt is quoted because QSettings splits an
        // unquoted INI value at its comma into a list, and toString on that list would be empty.
        out.write(QStringLiteral("[EquipmentDesign/DesignPrograms/P%1]\n"
                                 "ProgramName=program%1\nServerName=SampleDesign.Server%1\n"
                                 "InputPrompt=\"Corvane Plate, PHE %1\"\n"
                                 "SaveAsPrompt=Input File (*.i%1)|*.i%1\n"
                                 "ResultsPrompt=Results File (*.o%1)|*.o%1\n"
                                 "Modes=Design|Rating\nTemplateName=\n\n")
                      .arg(i, 5, 10, QLatin1Char('0'))
                      .toUtf8());
    }
    out.write("[EquipmentDesign/Options]\nLogData=1\n");
    folders.emplace(programs, folder);
    return folder;
}

void MarkChanged(const QString &file, int iteration)
{
    // setFileTime needs an open file, and ReadWrite opens it without truncating the content. The
    // growing offset keeps stamps apart when iterations are quick: calls 1 and 2 within one second
    // give now+1 s and now+2 s.
    QFile f(file);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(iteration), QFileDevice::FileModificationTime);
}

void BM_SettingsKeys(benchmark::State &state)
{
    const int programs = int(state.range(0));
    const QString folder = ConfigFolder(programs);
    const QString file = Morvit::MorvitSettingsKey::FileIn(folder);
    Morvit::MorvitComponents::Options options;
    options.SettingsFile = file;
    Morvit::MorvitComponents components(options);
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkChanged(file, ++iteration);
        state.ResumeTiming();
        const QString root = components.NewDatabaseUtility()->GetSettingsRoot();
        // The intermediate keys are temporaries destroyed at the end of this statement; only the
        // DesignPrograms key is kept, so it has to work without its parents.
        std::unique_ptr<SettingsKey> registered = components.NewSettingsKey()
                                                      ->OpenSubKey(root)
                                                      ->OpenSubKey(QStringLiteral("EquipmentDesign"))
                                                      ->OpenSubKey(QStringLiteral("DesignPrograms"));
        // The summed lengths give the reads a result for DoNotOptimize to keep; only the number of
        // programs is checked.
        qint64 chars = 0;
        int read = 0;
        for (const std::unique_ptr<SettingsKey> &key : registered->SubKeys()) {
            for (const QString &name : kValues) {
                bool found = false;
                chars += key->GetStringValue(name, &found).size();
            }
            ++read;
        }
        if (read != programs)
            state.SkipWithError("not every program was read");
        benchmark::DoNotOptimize(chars);
    }
    // Items are programs, not values, so the reported rate is programs per second.
    state.SetItemsProcessed(state.iterations() * programs);
}

void BM_BareQSettings(benchmark::State &state)
{
    const int programs = int(state.range(0));
    const QString file = Morvit::MorvitSettingsKey::FileIn(ConfigFolder(programs));
    int iteration = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        MarkChanged(file, ++iteration);
        state.ResumeTiming();
        // Built anew in each iteration, so opening and parsing the file count towards the time.
        QSettings settings(file, QSettings::IniFormat);
        settings.allKeys(); // the sections below a group are listed once all are read
        settings.beginGroup(QStringLiteral("EquipmentDesign/DesignPrograms"));
        qint64 chars = 0;
        int read = 0;
        for (const QString &child : settings.childGroups()) {
            settings.beginGroup(child);
            for (const QString &name : kValues)
                chars += settings.value(name).toString().size();
            // Without this the next child's group would open beneath the current one and its
            // values would not be found.
            settings.endGroup();
            ++read;
        }
        if (read != programs)
            state.SkipWithError("not every program was read");
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * programs);
}

} // namespace

BENCHMARK(BM_BareQSettings)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsKeys)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

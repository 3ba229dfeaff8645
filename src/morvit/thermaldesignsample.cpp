// thermal-design-sample: writes the sample workspace and registers the sample design
// programs in the settings under a configuration folder.
//
//   thermal-design-sample --workspace <file.pwx> --settings <XDG_CONFIG_HOME folder>
//   thermal-design-sample --workspace <file.pwx> --items 10000 --cases 5

#include "morvit/sampleworkspace.h"
#include "platform/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exits with 0 when the requested writes succeed, 1 when one raises a Platform::Error, and 2 when
// the options are unusable, which is found before anything is written.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("thermal-design-sample"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the sample Plantwise workspace and registers the sample design programs."));
    parser.addHelpOption();
    const QCommandLineOption workspace(QStringLiteral("workspace"),
                                       QStringLiteral("The workspace file to write (replaced)."),
                                       QStringLiteral("file.pwx"));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("The configuration folder (as XDG_CONFIG_HOME) "
                       "whose Corvane/Plantwise.conf gets the sample "
                       "design programs."),
        QStringLiteral("folder"));
    const QCommandLineOption items(QStringLiteral("items"),
                                   QStringLiteral("Instead of the sample, n generated items."),
                                   QStringLiteral("n"));
    const QCommandLineOption cases(QStringLiteral("cases"),
                                   QStringLiteral("Cases per generated item (default 5)."),
                                   QStringLiteral("m"), QStringLiteral("5"));
    parser.addOptions({workspace, settings, items, cases});
    // Handles --help and unknown options by itself and ends the process there, so the code below
    // sees only options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(workspace) && !parser.isSet(settings)) {
        err << "Give --workspace, --settings or both.\n" << parser.helpText();
        return 2;
    }
    bool itemsOk = true, casesOk = true;
    // -1 marks --items as absent and selects the small sample further down; 0 is a real count and
    // still goes to WriteGenerated.
    const int itemCount = parser.isSet(items) ? parser.value(items).toInt(&itemsOk) : -1;
    const int caseCount = parser.value(cases).toInt(&casesOk);
    // The isSet test keeps the marker apart from user input: "--items -1" is refused, while
    // leaving --items out gives the same -1 and passes. The case count needs no such test, since
    // its default "5" parses to 5.
    if (!itemsOk || !casesOk || (parser.isSet(items) && itemCount < 0) || caseCount < 0) {
        err << "--items and --cases take whole numbers of 0 or more.\n";
        return 2;
    }

    try {
        if (parser.isSet(workspace)) {
            if (itemCount >= 0)
                Morvit::SampleWorkspace::WriteGenerated(parser.value(workspace), itemCount,
                                                        caseCount);
            else
                Morvit::SampleWorkspace::Write(parser.value(workspace));
        }
        // Runs after the workspace is written, so with both options an error there leaves the
        // settings untouched, while an error here leaves the new workspace in place. The template
        // path is derived from the folder of the running program, so the registrations depend on
        // which build is run.
        if (parser.isSet(settings))
            Morvit::SampleWorkspace::WriteSettings(
                parser.value(settings),
                Morvit::SampleWorkspace::TemplatePathFor(QCoreApplication::applicationDirPath()));
    } catch (const Platform::Error &e) {
        err << "thermal-design-sample: " << e.Description() << '\n';
        return 1;
    }
    return 0;
}

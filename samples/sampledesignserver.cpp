/*
 * Takes a case through ExportData, keeps it in memory and optionally in a design file, and
 * computes made-up results from it when ImportResults is called. ImportResults works on the last
 * export when the file name is empty, and otherwise on the case stored in the named file.
 * SetResultsView has to come before the import, since its rows decide which attributes get a
 * result. Incoming arrays pass checkViewData first, and the later code indexes heads and rows on
 * the strength of that check. Input texts containing a review mark lead to log warnings and to
 * deliberately unusual results.
 */
#include "sampledesignserver.h"

#include "sampledesignerror.h"
#include "sampledesignfile.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace {

// How much of the input each mode makes of a result: a stand-in for a real rating.
double modeFactor(qint32 mode)
{
    // Indexed directly, so mode must be 0 to 3; ExportData and ImportResults check this before a
    // mode gets here. Mode 1, for example, gives 0.9.
    static const double factors[] = {1.0, 0.9, 0.8, 0.7};
    return factors[mode];
}

// Rounds to six decimals: 1.23456789 becomes 1.234568.
double roundTo6(double value) { return std::round(value * 1e6) / 1e6; }

} // namespace

SampleDesignServer::SampleDesignServer(const QString &key, QObject *parent)
    : QObject(parent), m_key(key)
{
    setObjectName(QStringLiteral("SampleDesign.") + key);
}

qint32 SampleDesignServer::Status() { return 0; }

qint32 SampleDesignServer::ServerKind() { return 1; }

qint32 SampleDesignServer::RequiresTemplateFile()
{
    // The answer also matters inside this class: with 1, ExportData refuses a target file that
    // lacks the design file header.
    return m_key == QLatin1String("ruvedoru") ? 1 : 0;
}

void SampleDesignServer::Shutdown()
{
    // Clearing leaves both variants invalid, so a later import without a file name raises until
    // something is exported again.
    m_exported.clear();
    m_resultsView.clear();
    m_shutDown = true;
}

void SampleDesignServer::SetDisplayName(QVariant name) { m_displayName = name.toString(); }

void SampleDesignServer::SetResultsView(QVariant data)
{
    // Checked before it is stored, so a refused array leaves the earlier view in place.
    checkViewData(data, QStringLiteral("results view"));
    m_resultsView = data;
}

QString SampleDesignServer::name() const { return m_displayName.isEmpty() ? m_key : m_displayName; }

QString SampleDesignServer::modeName(qint32 mode)
{
    // The same 0 to 3 limit applies as in modeFactor, and the order must follow ExportMode.
    static const char *const names[] = {"Design", "Rating", "Simulation", "Thermosyphon"};
    return QString::fromLatin1(names[mode]);
}

void SampleDesignServer::log(ICMCThermalDesignLogging *logger, const QString &message,
                             qint32 severity)
{
    // A null logger is allowed and simply drops the message.
    if (logger)
        logger->WriteString(message, severity);
}

// Requires a list whose first row is a head of at least seven entries starting with "Object",
// followed by rows of exactly three: name, type and value. A head alone passes. Callers rely on
// this when they call first() or at(2) without a further check.
void SampleDesignServer::checkViewData(const QVariant &data, const QString &what)
{
    const QVariantList list = data.toList();
    const QVariantList head = list.isEmpty() ? QVariantList() : list.first().toList();
    if (data.typeId() != QMetaType::QVariantList || head.size() < 7
        || head.first().toString() != QLatin1String("Object"))
        SampleDesignError::Raise(QStringLiteral("The %1 is not a view data array").arg(what));
    // Row 0 is the head, so the number in the message counts attribute rows from 1.
    for (qsizetype i = 1; i < list.size(); ++i)
        if (list.at(i).toList().size() != 3)
            SampleDesignError::Raise(
                QStringLiteral("Row %1 of the %2 is not an attribute row").arg(i).arg(what));
}

QStringList SampleDesignServer::markedInputs(const QVariantList &input, QStringList marks)
{
    // The match is case-sensitive and finds a mark anywhere in the text: "PUMP-WARN" is marked,
    // "warn" is not.
    const auto isMarked = [&marks](const QString &text) {
        for (const QString &mark : marks)
            if (text.contains(mark))
                return true;
        return false;
    };
    QStringList marked;
    if (isMarked(input.first().toList().value(2).toString()))
        marked << QStringLiteral("the object name");
    for (qsizetype i = 1; i < input.size(); ++i) {
        const QVariantList row = input.at(i).toList();
        if (isMarked(row.value(2).toString()))
            marked << row.value(0).toString();
    }
    return marked;
}

void SampleDesignServer::ExportData(QString fileName, qint32 &mode,
                                    ICMCThermalDesignLogging *logger, QVariant data)
{
    // All checks and the file write come before the members change, so an export that raises
    // leaves the previous one available to ImportResults.
    checkViewData(data, QStringLiteral("input data"));
    if (mode < 0 || mode > 3)
        SampleDesignError::Raise(QStringLiteral("%1 has no mode %2").arg(name()).arg(mode));
    const QVariantList input = data.toList();
    const QString object = input.first().toList().value(2).toString();

    if (!fileName.isEmpty()) {
        // A program that starts from a template only writes into its own design files.
        if (RequiresTemplateFile() && !SampleDesignFile::HasHeader(fileName))
            SampleDesignError::Raise(
                QStringLiteral("%1 is not a %2 design file").arg(fileName, name()));
        SampleDesignFile file;
        file.Program = m_key;
        file.Kind = QStringLiteral("Input");
        file.Mode = mode;
        file.Data = input;
        file.Write(fileName);
    }

    // The whole array is kept even when a file was written, so an import without a file name works
    // after either kind of export.
    m_exported = data;
    m_mode = mode;
    m_exportDate = QDate::currentDate();

    QString line = QStringLiteral("%1: received %2 values of %3 for %4")
                       .arg(name()).arg(input.size() - 1).arg(object, modeName(mode));
    if (!fileName.isEmpty())
        line += QStringLiteral(", written to ") + QFileInfo(fileName).fileName();
    log(logger, line, 0);
    for (const QString &marked : markedInputs(input))
        log(logger, QStringLiteral("%1: %2 of %3 is marked for review").arg(name(), marked, object),
            1);
}

QVariant SampleDesignServer::ImportResults(QString fileName, ICMCThermalDesignLogging *logger)
{
    QVariantList input;
    // The mode of the last export applies unless a design file is read, which brings its own.
    qint32 mode = m_mode;
    if (fileName.isEmpty()) {
        if (!m_exported.isValid())
            SampleDesignError::Raise(QStringLiteral("Nothing has been exported to %1").arg(name()));
        input = m_exported.toList();
    } else {
        const SampleDesignFile file = SampleDesignFile::Read(fileName);
        // A blank file, or one written under another program key, is refused here, before its data
        // is looked at.
        if (file.Program != m_key || file.Kind != QLatin1String("Input"))
            SampleDesignError::Raise(
                QStringLiteral("%1 holds no case exported to %2").arg(fileName, name()));
        checkViewData(file.Data, QStringLiteral("design file's data"));
        // Read accepts any integer as the mode, so the range has to be checked before the value is
        // used as an index.
        if (file.Mode < 0 || file.Mode > 3)
            SampleDesignError::Raise(
                QStringLiteral("%1 names no mode of %2").arg(fileName, name()));
        input = file.Data;
        mode = file.Mode;
    }

    const QVariantList results = computeResults(input, mode);
    const QString object = input.first().toList().value(2).toString();
    log(logger,
        QStringLiteral("%1: returned %2 results for %3")
            .arg(name())
            .arg(results.size() - 1)
            .arg(object),
        0);
    // Without a view the result is just the head, plus the review row if the input is marked, so
    // the log explains the missing values.
    if (!m_resultsView.isValid())
        log(logger,
            QStringLiteral("%1: no results view was given, so no results were computed")
                .arg(name()),
            1);
    if (!markedInputs(input).isEmpty())
        log(logger,
            QStringLiteral("%1: results for %2 rest on input marked for review")
                .arg(name(), object),
            1);
    return results;
}

// Expects input that passed checkViewData and a mode from 0 to 3. It sums the numeric inputs,
// counts those with a value, and derives each result from these totals and the view.
QVariantList SampleDesignServer::computeResults(const QVariantList &input, qint32 mode) const
{
    const QVariantList head = input.first().toList();
    double sum = 0;
    qint32 withValue = 0;
    for (qsizetype i = 1; i < input.size(); ++i) {
        const QVariantList row = input.at(i).toList();
        const QString type = row.at(1).toString();
        // Attributes without a value count neither in the sum nor in withValue, which lets the
        // Boolean result below show whether the input was complete.
        if (!row.at(2).isValid())
            continue;
        ++withValue;
        if (type == QLatin1String("Integer") || type == QLatin1String("Real"))
            sum += row.at(2).toDouble();
    }

    // The head identifies the same object as the input; only its seventh entry is replaced, by
    // "Results".
    QVariantList results{QVariant(QVariantList{QStringLiteral("Object"), head.at(1), head.at(2),
                                               head.at(3), head.at(4), head.at(5),
                                               QStringLiteral("Results")})};
    // Input marked for review gives results a database refuses in part: an attribute no
    // results view has (a warning), and with the failure mark a choice no Enum offers (an
    // error).
    const QStringList marked = markedInputs(input);
    // Narrower than marked: input with only the warning mark gets the review row but leaves Enum
    // attributes alone.
    const bool failing = !markedInputs(input, {QLatin1String(kFailureMark)}).isEmpty();
    // One value per attribute of the results view, of that attribute's type. Enum and
    // Object attributes take values only the database knows; they are left alone.
    const QVariantList view = m_resultsView.toList();
    for (qsizetype i = 1; i < view.size(); ++i) {
        const QVariantList row = view.at(i).toList();
        const QString attribute = row.at(0).toString();
        const QString type = row.at(1).toString();
        QVariant value;
        // The row's position scales the value, so Real attributes differ from each other. With a
        // sum of 20, row 2 and mode 1 this is 20 * 2 / 10 * 0.9 = 3.6. Skipped rows still count
        // towards i.
        if (type == QLatin1String("Real"))
            value = roundTo6(sum * double(i) / 10.0 * modeFactor(mode));
        else if (type == QLatin1String("Integer"))
            value = withValue;
        else if (type == QLatin1String("Boolean"))
            value = withValue == input.size() - 1;
        else if (type == QLatin1String("String"))
            value = QStringLiteral("%1 %2 result for %3")
                        .arg(name(), modeName(mode), head.at(2).toString());
        else if (type == QLatin1String("Date"))
            value = m_exportDate.isValid() ? m_exportDate : QDate::currentDate();
        else if (type == QLatin1String("Enum") && failing)
            value = QLatin1String(kReviewChoice);
        else
            continue;
        results << QVariant(QVariantList{attribute, type, value});
    }
    if (!marked.isEmpty())
        results << QVariant(QVariantList{QLatin1String(kReviewAttribute), QStringLiteral("String"),
                                         QStringLiteral("Marked for review: ")
                                             + marked.join(QStringLiteral(", "))});
    return results;
}

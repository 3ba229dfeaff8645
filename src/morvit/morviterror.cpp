/*
 * Turns failures into numbered errors raised through the platform, with the message wrapped in a
 * CMError fragment. FailSql picks the number from SQLite's result code and then goes through Fail,
 * as direct callers do. Neither returns.
 */
#include "morviterror.h"

#include "platform/error.h"

#include <QSqlError>

namespace Morvit {

namespace {
constexpr qsizetype kLongestQuotedText = 260;

// SQLite's primary result codes that get their own numbers.
enum SqliteCode {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26
};
} // namespace

QString Describe(const QString &message)
{
    QString text = message;
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QStringLiteral("<CMError Desc=\"%1\"/>").arg(text);
}

QString Quote(const QString &text)
{
    // A text of 260 characters is shown whole; one of 261 keeps its first 260 and gains three
    // dots.
    QString shown = text.size() > kLongestQuotedText
        ? text.left(kLongestQuotedText) + QStringLiteral("...")
        : text;
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

void Fail(qint32 number, const QString &message)
{
    Platform::Raise(number, Describe(message), kErrorSource);
}

void FailSql(const QSqlError &error, const QString &what)
{
    bool ok = false;
    // The low byte of an extended SQLite code is its primary code: 261 is 0x105, which masks to 5,
    // busy.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    const QString reason =
        error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    // A native code that is no number becomes -1 and takes the default branch. Fail does not
    // return, so the cases need no break.
    switch (ok ? code : -1) {
    case kBusy:
    case kLocked:
        Fail(kErrLocked,
             QStringLiteral("The workspace is locked by another user: %1 failed. "
                            "Try again later.")
                 .arg(what));
    case kReadOnly:
        Fail(kErrReadOnly, QStringLiteral("The workspace cannot be written: %1 failed.").arg(what));
    case kCorrupt:
        Fail(kErrCorrupt,
             QStringLiteral("The workspace file is damaged: %1 failed (%2).").arg(what, reason));
    case kNotADb:
        Fail(kErrNotWorkspace, QStringLiteral("The file is not a workspace: %1 failed.").arg(what));
    case kCantOpen:
        Fail(kErrCannotOpen,
             QStringLiteral("The workspace file cannot be opened: %1 failed (%2).")
                 .arg(what, reason));
    case kFull: Fail(kErrDatabase, QStringLiteral("The disk is full: %1 failed.").arg(what));
    default: Fail(kErrDatabase, QStringLiteral("%1 failed: %2").arg(what, reason));
    }
}

} // namespace Morvit

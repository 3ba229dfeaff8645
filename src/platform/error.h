#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace Platform {

// The program's own error number (&H80040000); other numbers pass up from the
// database components and design programs unchanged.
inline constexpr qint32 kProgramError = static_cast<qint32>(0x80040000u);

// Numbers this layer raises itself, named after the errors they stand in for.
inline constexpr qint32 kErrSubscriptOutOfRange = 9;
inline constexpr qint32 kErrOutOfMemory = 7;
inline constexpr qint32 kErrKeyAlreadyExists = 457;
inline constexpr qint32 kErrInvalidCall = 5;
inline constexpr qint32 kErrCannotCreateObject = 429;
inline constexpr qint32 kErrObjectRequired = 424;
inline constexpr qint32 kErrInterfaceNotSupported = 430;
inline constexpr qint32 kErrFileNotFound = 53;
inline constexpr qint32 kErrPathFileAccess = 75;
inline constexpr qint32 kErrDialogCancel = 32755;
inline constexpr qint32 kErrAutomation = static_cast<qint32>(0x80004005u);

// A numbered error with a description and the name of the component that raised it.
class Error : public std::exception {
public:
    Error() = default;
    Error(qint32 number, QString description, QString source = {});

    qint32 Number() const { return m_number; }
    const QString &Description() const { return m_description; }
    const QString &Source() const { return m_source; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number = 0;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

[[noreturn]] void Raise(qint32 number, const QString &description, const QString &source = {});

// Turns whatever is in flight into an Error: ours unchanged, anything else numbered.
// Call only inside a catch block.
Error CurrentError();

} // namespace Platform

/*
 * Defines the program's numbered error and turns whatever exception is being handled into one.
 */
#include "error.h"

#include <new>

namespace Platform {

Error::Error(qint32 number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_what(m_description.toUtf8())
{
}

void Raise(qint32 number, const QString &description, const QString &source)
{
    throw Error(number, description, source);
}

Error CurrentError()
{
    try {
        // Rethrows the exception being handled to sort it by type, so this may only be called from
        // within a catch block; elsewhere a bare throw ends the program.
        throw;
    } catch (const Error &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return Error(kErrOutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        return Error(kErrAutomation, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Error(kErrAutomation, QStringLiteral("Automation error"));
    }
}

} // namespace Platform

#pragma once

#include "platform/keyedcollection.h"

#include <QString>
#include <QVariant>

#include <memory>

// One registered design program.
class CDesignProgram {
public:
    QString InputPrompt;
    QString ResultsPrompt;
    QString ProgramName;
    QString Server;
    QString SaveAsPrompt;
    QString Template;
    QString Modes;
    bool Loaded = false;
};

using CDesignProgramRef = std::shared_ptr<CDesignProgram>;

// The registered design programs, 1-based, in registration order, keyed by ProgramName
// without regard to case.
class CDesignPrograms {
public:
    // A number is a 1-based position, a text a key; raises when there is no such record.
    CDesignProgramRef Item(const QVariant &vntIndexKey) const;
    qint32 Count() const { return m_col.Count(); }
    // Errors are ignored: a missing record is no failure.
    void Remove(const QVariant &vntIndexKey);
    CDesignProgramRef Add(const QString &strServer, const QString &strProgramName,
                          const QString &strInputPrompt, const QString &strResultsPrompt,
                          const QString &strSaveAsPrompt, const QString &strModes,
                          const QString &strTemplate);

    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

private:
    Platform::KeyedCollection<CDesignProgramRef> m_col;
};

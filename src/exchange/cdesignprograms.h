#pragma once

#include "platform/keyedcollection.h"

#include <QString>
#include <QVariant>

#include <memory>

// One registered design program, as read from its settings sub key. Records are made
// by CDesignPrograms::Add; only Loaded changes afterwards (while its server is loaded).
class CDesignProgram {
public:
    QString InputPrompt;   // caption of its menu entries; empty: no entries
    QString ResultsPrompt; // filter of the import file dialog
    QString ProgramName;   // the key
    QString Server;        // component registry identifier of its server
    QString SaveAsPrompt;  // filter of the export file dialog
    QString Template;      // blank design file a new export file starts from
    QString Modes;         // mode names separated by "|"
    bool Loaded = false;
};

using CDesignProgramRef = std::shared_ptr<CDesignProgram>;

// The registered design programs, 1-based, in registration order, keyed by ProgramName
// without regard to case.
class CDesignPrograms {
public:
    // A text is a key, anything else a 1-based position; raises when there is no such
    // record.
    CDesignProgramRef Item(const QVariant &vntIndexKey) const;
    qint32 Count() const { return m_col.Count(); }
    // Errors are ignored: a missing record is no failure.
    void Remove(const QVariant &vntIndexKey);
    // Raises the collection's duplicate-key error, adding nothing, when a record with
    // that ProgramName (in any letter case) is present.
    CDesignProgramRef Add(const QString &strServer, const QString &strProgramName,
                          const QString &strInputPrompt, const QString &strResultsPrompt,
                          const QString &strSaveAsPrompt, const QString &strModes,
                          const QString &strTemplate);

    // Enumeration in registration order.
    auto begin() const { return m_col.begin(); }
    auto end() const { return m_col.end(); }

private:
    static bool isKey(const QVariant &vntIndexKey);
    static qint32 position(const QVariant &vntIndexKey);

    Platform::KeyedCollection<CDesignProgramRef> m_col;
};

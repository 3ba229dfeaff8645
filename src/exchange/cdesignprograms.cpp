/*
 * Keeps the design program records in a keyed collection and translates a variant index into the
 * text key or the number the collection expects. Item and Remove share that translation, but only
 * Item lets a failed lookup reach the caller.
 */
#include "cdesignprograms.h"

#include "platform/trap.h"

// Decides by the stored type, not the content: the text "2" is a key, while the number 2 is a
// position.
bool CDesignPrograms::isKey(const QVariant &vntIndexKey)
{
    switch (vntIndexKey.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

qint32 CDesignPrograms::position(const QVariant &vntIndexKey)
{
    // Empty, or no number that fits, is a position that no record has.
    bool ok = false;
    const qint32 value = vntIndexKey.toInt(&ok);
    // Positions start at 1, so 0 matches no record.
    return ok ? value : 0;
}

CDesignProgramRef CDesignPrograms::Item(const QVariant &vntIndexKey) const
{
    if (isKey(vntIndexKey))
        return m_col.Item(vntIndexKey.toString());
    return m_col.Item(position(vntIndexKey));
}

void CDesignPrograms::Remove(const QVariant &vntIndexKey)
{
    Platform::Try([&] {
        if (isKey(vntIndexKey))
            m_col.Remove(vntIndexKey.toString());
        else
            m_col.Remove(position(vntIndexKey));
    });
}

CDesignProgramRef CDesignPrograms::Add(const QString &strServer, const QString &strProgramName,
                                       const QString &strInputPrompt,
                                       const QString &strResultsPrompt,
                                       const QString &strSaveAsPrompt, const QString &strModes,
                                       const QString &strTemplate)
{
    auto program = std::make_shared<CDesignProgram>();
    program->Server = strServer;
    program->ProgramName = strProgramName;
    program->InputPrompt = strInputPrompt;
    program->ResultsPrompt = strResultsPrompt;
    program->SaveAsPrompt = strSaveAsPrompt;
    program->Modes = strModes;
    program->Template = strTemplate;
    // Filled in completely before it joins the collection. The returned pointer shares the stored
    // record, so a later change to Loaded is seen through both.
    program->Loaded = false;
    m_col.Add(program, strProgramName);
    return program;
}

#include "cdesignprograms.h"

#include "platform/trap.h"

CDesignProgramRef CDesignPrograms::Item(const QVariant &vntIndexKey) const
{
    if (vntIndexKey.typeId() == QMetaType::QString)
        return m_col.Item(vntIndexKey.toString());
    return m_col.Item(vntIndexKey.toInt());
}

void CDesignPrograms::Remove(const QVariant &vntIndexKey)
{
    Platform::Try([&] {
        if (vntIndexKey.typeId() == QMetaType::QString)
            m_col.Remove(vntIndexKey.toString());
        else
            m_col.Remove(vntIndexKey.toInt());
    });
}

CDesignProgramRef CDesignPrograms::Add(const QString &strServer, const QString &strProgramName,
                                       const QString &strInputPrompt, const QString &strResultsPrompt,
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
    program->Loaded = false;
    m_col.Add(program, strProgramName);
    return program;
}

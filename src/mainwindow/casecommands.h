#pragma once

#include <QString>

#include <functional>

class frmMain;

// The Object menu's case commands: each reads the current rows of the two lists, calls
// the workspace's case operations and keeps the case list in step. Every road ends with
// the default pointer, "Ready" and the selection state brought in line.
class CaseCommands {
public:
    explicit CaseCommands(frmMain &form);

    void mnuObjectCaseCreate_Click();
    void mnuObjectCaseRemove_Click();
    void mnuObjectCaseCopy_Click();

    // Asks for a new case's name: the case name dialog, modal; empty when none was given.
    std::function<QString()> AskCaseName;

private:
    QString showCaseDialog();
    void ending();
    void trap(const std::function<void()> &command);

    frmMain &m_form;
};

#pragma once

#include <QString>

class QWidget;
struct AppContext;

// The Help menu's entries. They keep nothing between clicks.
class HelpCommands {
public:
    static inline const QString kLauncher = QStringLiteral("OrbisTraining.OrbisTrainingDoc");
    static inline const QString kProduct = QStringLiteral("Corvane Plantwise");
    static inline const QString kVersion = QStringLiteral("16.1");

    HelpCommands(AppContext &context, QWidget *owner) : m_context(context), m_owner(owner) {}

    void mnuHelpContents_Click();
    void mnuHelpContactingSupport_Click();
    void mnuHelpAbout_Click();
    void mnuHelpTraining_Click();
    void mnuHelpProductSupport_Click();

private:
    // Creates the launcher and calls member on it; false when the creation yields nothing.
    bool callLauncher(const char *member);

    AppContext &m_context;
    QWidget *m_owner;
};

#pragma once

#include "platform/commondialog.h"
#include "support/qtprinters.h"
#include "platform/messagebox.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

// A message box that records what it was asked and answers from a script. A box shown
// with the script empty fails the test.
class FakeMessageBox : public Platform::IMessageBox {
public:
    struct Shown {
        QString Prompt;
        int Style = 0;
        QString Title;
    };

    int Show(QWidget *owner, const QString &prompt, int style, const QString &title) override;

    std::deque<int> Answers;
    QList<Shown> Calls;
};

// A file dialog that records each request and answers from a script; an empty script,
// or a nullopt entry, is a cancel.
class FakeFileDialogService : public Platform::IFileDialogService {
public:
    std::optional<Platform::FileDialogAnswer> Show(const Platform::FileDialogRequest &request) override;

    void Answer(const QString &fileName, int filterIndex = 1)
    {
        Answers.push_back(Platform::FileDialogAnswer{fileName, filterIndex});
    }
    void Cancel() { Answers.push_back(std::nullopt); }

    std::deque<std::optional<Platform::FileDialogAnswer>> Answers;
    QList<Platform::FileDialogRequest> Requests;
};

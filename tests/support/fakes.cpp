#include "fakes.h"

#include <gtest/gtest.h>

int FakeMessageBox::Show(QWidget *, const QString &prompt, int style, const QString &title)
{
    Calls.append({prompt, style, title});
    if (Answers.empty()) {
        // A box the test did not expect fails it at once, and is answered so that nothing
        // modal follows (a Yes would open the log viewer and wait for a user).
        ADD_FAILURE() << "an unscripted message box: " << prompt.toStdString();
        switch (style & 7) {
        case Platform::vbOKOnly: return Platform::vbOK;
        case Platform::vbYesNo: return Platform::vbNo;
        default: return Platform::vbCancel;
        }
    }
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::optional<Platform::FileDialogAnswer>
FakeFileDialogService::Show(const Platform::FileDialogRequest &request)
{
    Requests.append(request);
    if (Answers.empty())
        return std::nullopt;
    std::optional<Platform::FileDialogAnswer> answer;
    // The swap takes the answer out, a nullopt included, before pop_front destroys the entry.
    answer.swap(Answers.front());
    Answers.pop_front();
    return answer;
}

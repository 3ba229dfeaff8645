/*
 * Both fakes note the call before taking the front entry of Answers, so an entry serves one call
 * and the record also covers calls beyond the script's end.
 */
#include "fakes.h"

int FakeMessageBox::Show(QWidget *, const QString &prompt, int style, const QString &title)
{
    Calls.append({prompt, style, title});
    if (Answers.empty())
        return Platform::vbOK;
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

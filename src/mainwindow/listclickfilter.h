#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QTreeWidget;

// A list's Click: a left click anywhere in the list, on a row or on its empty area, and a
// change of the current row made with the keyboard, which a user expects to act as a
// click. The handler runs after the list has moved its current row.
class ListClickFilter : public QObject {
    Q_OBJECT
public:
    ListClickFilter(QTreeWidget *list, std::function<void()> click);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void click();

    // The list is asked nothing until a click or key of its own comes: the filter, a
    // child of the list, still sees the events of the list's destruction, when the list
    // is no longer a list.
    QTreeWidget *m_list;
    const QObject *m_listObject; // the same list, taken once, while it is whole
    QPointer<QWidget> m_viewport; // likewise
    std::function<void()> m_click;
    bool m_forwarding = false;
};

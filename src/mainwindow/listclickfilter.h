#pragma once

#include <QObject>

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

    QTreeWidget *m_list;
    std::function<void()> m_click;
    bool m_forwarding = false;
};

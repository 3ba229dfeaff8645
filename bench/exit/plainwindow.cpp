// The floor of the exit benchmark: a plain Qt main window whose File, Exit closes it, left
// the same way as the program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain"));
    window.resize(800, 600);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QObject::connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, &window,
                     &QMainWindow::close);
    window.show();
    return app.exec();
}

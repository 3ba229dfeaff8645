// The floor of the start-up benchmark: an empty Qt main window, started the same way as
// the program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}

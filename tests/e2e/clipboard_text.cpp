// Prints the X clipboard's text, so that a script can read what a window copied there.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream(stdout) << QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return 0;
}

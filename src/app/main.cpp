#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "platform/commondialog.h"
#include "platform/componentregistry.h"
#include "platform/designfont.h"
#include "platform/messagebox.h"
#include "workspace/appcontext.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    Platform::FontConfigurationLoader fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    QApplication::setApplicationName(QStringLiteral("Thermal Design"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/thermal-design.png")));

    // The command line goes whole, unparsed, to the database's open-by-name operation.
    QStringList arguments = QApplication::arguments();
    // The first argument is the program itself; the rest are rejoined with single spaces, so two
    // arguments "Case" and "A" become "Case A".
    arguments.removeFirst();
    const QString commandLine = arguments.join(QLatin1Char(' '));

    // Declared before the window, so these objects are destroyed after it.
    Morvit::MorvitComponents components;
    Platform::ComponentRegistry registry;
    Platform::QtMessageBox messageBox;
    Platform::QtFileDialogService fileDialogs;
    AppContext context{components, registry, messageBox, fileDialogs, commandLine};

    frmMain window(context);
    window.Form_Load();
    window.show();
    return app.exec();
}

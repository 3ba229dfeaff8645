// Shows the report window on a sample report, with its first objects opened, and saves
// a picture of it: report_screenshot <out.png>. Run it under a real X server (xvfb-run)
// to see the window as a user does.

#include "platform/componentregistry.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "support/tempenv.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>
#include <QTreeWidget>
#include <QtTest/QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: report_screenshot <out.png>\n";
        return 2;
    }
    TestContext test;
    frmReport report(test.context);
    report.ClearXMLErrorText();
    report.SetFormTitleLabel(QStringLiteral("Thermal design results transferred"));
    report.AddXMLErrorText(TempEnv::ReadFile(QStringLiteral(REPORT_SAMPLE)));
    if (!report.LoadXMLErrors(true)) {
        QTextStream(stderr) << "the sample report did not load\n";
        return 1;
    }
    ReportWindow &window = report.Window();
    window.resize(window.size() + QSize(60, 160));
    QTreeWidget *tree = window.tvwObjects;
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *object = tree->topLevelItem(i);
        object->setExpanded(true);
        for (int c = 0; c < object->childCount(); ++c)
            object->child(c)->setExpanded(true);
    }
    report.Show(false);
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(200);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

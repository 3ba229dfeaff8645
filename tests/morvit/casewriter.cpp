// Another program on the same workspace: changes one object's cases through the components
// and ends. morvit_case_writer <workspace> new|delete|copy <oid> <case> [<target case>]
// "new" prints the id of the case made.

#include "morvit/morvitcomponents.h"
#include "morvit/morvitsession.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() < 5 || (args[2] == QLatin1String("copy") && args.size() < 6)) {
        err << "usage: morvit_case_writer <workspace> new|delete|copy <oid> <case> [<target>]\n";
        return 2;
    }
    try {
        Morvit::MorvitComponents components;
        Morvit::MorvitSession session;
        session.SetPath(args[1]);
        session.Open();
        std::unique_ptr<CaseManager> cases = components.NewCaseManager();
        const qint32 oid = args[3].toInt();
        if (args[2] == QLatin1String("new"))
            out << cases->NewCase(session, args[4], QVariant::fromValue(oid)) << '\n';
        else if (args[2] == QLatin1String("delete"))
            cases->DeleteCase(session, oid, args[4]);
        else if (args[2] == QLatin1String("copy"))
            cases->CopyCaseData(session, oid, QString(), args[4], args[5]);
        else
            return 2;
    } catch (const Platform::Error &e) {
        err << e.Description() << '\n';
        return 1;
    }
    return 0;
}

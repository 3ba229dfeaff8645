#include "charsetutils.h"

#include "workspace/appcontext.h"
#include "platform/systemlocale.h"
#include "platform/trap.h"

#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>

namespace CharSetUtils {

QStringList JapaneseFamilies()
{
    // Named first so that kanji come from a Japanese face, not a Chinese one that also
    // claims Japanese; families that are not installed are passed over by the font match.
    QStringList families{QStringLiteral("MS UI Gothic"),    QStringLiteral("Meiryo UI"),
                         QStringLiteral("Yu Gothic UI"),    QStringLiteral("Noto Sans CJK JP"),
                         QStringLiteral("Noto Sans JP"),    QStringLiteral("IPAPGothic"),
                         QStringLiteral("IPAGothic"),       QStringLiteral("Hiragino Sans")};
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &family : installed)
        if (!families.contains(family, Qt::CaseInsensitive))
            families << family;
    return families;
}

namespace {

// The Japanese character set of the original: the control keeps its own face for what
// that face can show and takes everything else from a Japanese font.
void preferJapanese(QWidget *control, const QStringList &japanese)
{
    QFont font = control->font();
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    for (const QString &family : japanese)
        if (!families.contains(family, Qt::CaseInsensitive))
            families << family;
    font.setFamilies(families);
    control->setFont(font);
}

} // namespace

void SetControlsCharSet(AppContext &context, QWidget *window) noexcept
{
    Platform::ResumeNext next;
    bool japanese = false;
    next([&] { japanese = window && context.SystemLcid() == Platform::kLcidJapanese; });
    if (!japanese)
        return;
    QStringList families;
    QList<QPointer<QWidget>> controls;
    next([&] {
        families = JapaneseFamilies();
        controls << window;
        for (QWidget *child : window->findChildren<QWidget *>())
            controls << child;
    });
    for (const QPointer<QWidget> &control : controls)
        next([&] {
            if (control)
                preferJapanese(control, families);
        });
}

} // namespace CharSetUtils

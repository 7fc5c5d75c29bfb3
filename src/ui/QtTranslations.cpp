#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The translator lives as a child of the application, found again by its name at the next change
// of language: the application owns it, and there is no global to reset between tests.
const QString kTranslatorName = QStringLiteral("v35QtTranslations");

} // namespace

bool ApplyQtTranslations(const QString& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (auto* old = app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString name = locale.trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1String("en")))
        return false;
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    // qt_zh_CN.qm names the catalogues of each Qt module (qtbase_zh_CN.qm, ...).
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(name), QStringLiteral("qt"), QStringLiteral("_"), dir) &&
        !translator->load(QLocale(name), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

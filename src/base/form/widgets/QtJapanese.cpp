#include "form/widgets/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

QTranslator *g_program = nullptr;

QTranslator *load(QObject *parent)
{
    auto *translator = new QTranslator(parent);
    if (translator->load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return translator;
#ifdef Q_OS_WIN
    // A Windows install carries Qt's texts beside the program.
    if (translator->load(u"qtbase_ja"_s, QCoreApplication::applicationDirPath() + u"/translations"_s))
        return translator;
#endif
    delete translator;
    return nullptr;
}

} // namespace

namespace QtJapanese {

bool installForLocale(const QLocale &locale)
{
    if (g_program)
        return true;
    if (locale.language() != QLocale::Japanese || !QCoreApplication::instance())
        return false;
    g_program = load(QCoreApplication::instance());
    if (!g_program)
        return false;
    QCoreApplication::installTranslator(g_program);
    // Gone with the application object.
    QObject::connect(g_program, &QObject::destroyed, [] { g_program = nullptr; });
    return true;
}

bool installed()
{
    return g_program != nullptr;
}

Scope::Scope()
{
    if (g_program || !QCoreApplication::instance())
        return;
    m_translator = load(nullptr);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator);
}

Scope::~Scope()
{
    if (!m_translator)
        return;
    QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
}

} // namespace QtJapanese

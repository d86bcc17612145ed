/*
 * Sets the application's resources, name, icon, desktop name and Japanese translation, and reports
 * exceptions escaping any event handler through the dialog port.
 */
#include "app/widgets/Sk1Application.h"

#include "app/widgets/DialogPort.h"
#include "app/widgets/QtJapanese.h"
#include "input/CalcError.h"

#include <QIcon>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

static void initResources()
{
    // Q_INIT_RESOURCE is called from a plain function because the macro cannot be used inside a
    // namespace.
    Q_INIT_RESOURCE(sk1);
}

Sk1Application::Sk1Application(int &argc, char **argv) : QApplication(argc, argv)
{
    initResources();
    setApplicationName(u"SK1"_s);
    setWindowIcon(QIcon(u":/sk1/icons/sk1.png"_s));
    setDesktopFileName(u"io.github.sk1.SK1"_s);
    QtJapanese::installForLocale();
}

bool Sk1Application::notify(QObject *receiver, QEvent *event)
{
    // Qt cannot carry an exception through its event loop; it ends here.
    try {
        return QApplication::notify(receiver, event);
    } catch (const CalcError &e) {
        dialogs().error(activeWindow(), e.message());
    } catch (const std::bad_alloc &) {
        dialogs().error(activeWindow(), u"メモリが不足しています。処理を中止しました。"_s);
    } catch (const std::exception &e) {
        dialogs().error(activeWindow(),
            u"処理中にエラーが発生したため、中止しました。\n(%1)"_s.arg(QString::fromLocal8Bit(e.what())));
    }
    // After an error the event counts as not handled, and the program keeps running.
    return false;
}

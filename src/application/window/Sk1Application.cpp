#include "window/Sk1Application.h"

#include "form/widgets/HandlerGuard.h"
#include "form/widgets/QtJapanese.h"

#include <QIcon>

using namespace Qt::StringLiterals;

static void initResources()
{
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
    // The handlers catch their own errors (Guarded); this is the last
    // resort for one that escapes all the same.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentHandlerError(activeWindow());
    }
    return false;
}

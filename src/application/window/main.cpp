#include "window/Sk1Application.h"
#include "window/MainWindow.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    Sk1Application app(argc, argv);
    MainWindow window;
    window.show();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && !args.at(1).startsWith(u'-')) {
        const QString file = args.at(1);
        QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
    }
    return app.exec();
}

#include "app/widgets/TFSokei1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TFSokei1 window;
    window.show();
    return app.exec();
}

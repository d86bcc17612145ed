#include "app/widgets/Sk1Application.h"
#include "app/widgets/TFSokei1.h"

int main(int argc, char *argv[])
{
    Sk1Application app(argc, argv);
    TFSokei1 window;
    window.show();
    return app.exec();
}

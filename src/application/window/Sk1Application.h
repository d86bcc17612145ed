#pragma once

#include <QApplication>

// The application object with the default error display: an error that
// escapes an event handler stops that handler, is shown in a message box,
// and the program goes on.
class Sk1Application : public QApplication
{
    Q_OBJECT
public:
    Sk1Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

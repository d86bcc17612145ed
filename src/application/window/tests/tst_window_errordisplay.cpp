#include "window/Sk1Application.h"
#include "form/widgets/TestDialogPort.h"
#include "input/CalcError.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A control whose handler fails the way a row of the table says.
class Failing : public QWidget
{
public:
    int kind = 0;
    bool reachedEnd = false;

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        if (kind == 1)
            throw CalcError(CalcError::Kind::DivisionByZero, u"0 で除算しました。"_s);
        if (kind == 2)
            throw std::runtime_error("broken");
        reachedEnd = true;
    }
};

} // namespace

class ErrorDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void handlerErrorsAreShown_data();
    void handlerErrorsAreShown();
};

void ErrorDisplayTest::handlerErrorsAreShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");

    QTest::newRow("arithmetic error") << 1 << u"0 で除算しました。"_s;
    QTest::newRow("other failure") << 2 << u"処理中にエラーが発生したため、中止しました。\n(broken)"_s;
    QTest::newRow("no failure") << 0 << QString();
}

void ErrorDisplayTest::handlerErrorsAreShown()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);

    TestDialogPort dialogs;
    Failing w;
    w.kind = kind;
    w.show();
    QTest::keyClick(&w, Qt::Key_1);
    QCOMPARE(
        dialogs.texts(TestDialogPort::Kind::Error), shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(w.reachedEnd, kind == 0);
    // The program goes on: the next event is handled normally.
    w.kind = 0;
    QTest::keyClick(&w, Qt::Key_2);
    QVERIFY(w.reachedEnd);
}

int main(int argc, char *argv[])
{
    Sk1Application app(argc, argv);
    ErrorDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_errordisplay.moc"

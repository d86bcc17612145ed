#include "form/FormModel.h"
#include "form/Settings.h"
#include "form/widgets/FormBinder.h"
#include "form/widgets/TestDialogPort.h"
#include "input/widgets/NumberEdit.h"
#include "sheet/ClipboardPort.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <new>
#include <stdexcept>

namespace {

// A field mirrored into a label, a list, and a button that locks the field.
class MirrorModel : public FormModel
{
public:
    MirrorModel(AppState &app, ClipboardPort &clip) : FormModel(app, clip)
    {
        add(QStringLiteral("SaEdit1"), Control::Kind::Edit, QStringLiteral("0"));
        add(QStringLiteral("Label1"), Control::Kind::Label);
        add(QStringLiteral("ComboBox1"), Control::Kind::List, QString(),
            {QStringLiteral("a"), QStringLiteral("b")}, 0);
        add(QStringLiteral("Button1"), Control::Kind::Button, QStringLiteral("計算"));
    }
    int lastIndex = -1;
    int failWith = 0; // a press throws: 1 a runtime error, 2 out of memory

protected:
    void onTextChanged(const QString &name) override
    {
        setTextOf(QStringLiteral("Label1"), QStringLiteral("=") + text(name));
    }
    void onIndexChanged(const QString &name) override { lastIndex = index(name); }
    void onPress(const QString &, const QString &) override
    {
        if (failWith == 1)
            throw std::runtime_error("broken");
        if (failWith == 2)
            throw std::bad_alloc();
        c(QStringLiteral("SaEdit1")).readOnly = true;
        c(QStringLiteral("SaEdit1")).color = QStringLiteral("clSilver");
        showMessage(QStringLiteral("固定しました"));
    }
};

} // namespace

class TestFormBinder : public QObject
{
    Q_OBJECT
private slots:
    void widgetsAndModelFollowEachOther()
    {
        TestDialogPort port;
        AppState app;
        MemoryClipboard clip;
        MirrorModel model(app, clip);
        QWidget root;
        auto *edit = new NumberEdit(&root);
        edit->setObjectName(QStringLiteral("SaEdit1"));
        edit->setNumberOnly(true);
        auto *label = new QLabel(&root);
        label->setObjectName(QStringLiteral("Label1"));
        auto *combo = new QComboBox(&root);
        combo->setObjectName(QStringLiteral("ComboBox1"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto *button = new QPushButton(&root);
        button->setObjectName(QStringLiteral("Button1"));
        FormBinder binder(model, &root);
        binder.bind();
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(button->text(), QStringLiteral("計算"));

        edit->setText(QStringLiteral("12"));
        QCOMPARE(model.control(QStringLiteral("SaEdit1")).text, QStringLiteral("12"));
        QCOMPARE(label->text(), QStringLiteral("=12"));

        combo->setCurrentIndex(1);
        QCOMPARE(model.lastIndex, 1);

        button->click();
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        // A number field keeps its input method off when its state changes.
        QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(port.texts(TestDialogPort::Kind::Inform), QStringList{QStringLiteral("固定しました")});
        QVERIFY(port.unexpected().isEmpty());
    }

    // An error a handler throws is shown by the binder's slot; nothing
    // unwinds through Qt's signal and event dispatch (this test runs under
    // a plain QApplication, without the program's last-resort display).
    void handlerExceptionsStopAtTheSlot_data()
    {
        QTest::addColumn<int>("failWith");
        QTest::addColumn<QString>("shown");
        QTest::newRow("runtime error")
            << 1 << QStringLiteral("処理中にエラーが発生したため、中止しました。\n(broken)");
        QTest::newRow("out of memory") << 2 << QStringLiteral("メモリが不足しています。処理を中止しました。");
    }

    void handlerExceptionsStopAtTheSlot()
    {
        QFETCH(int, failWith);
        QFETCH(QString, shown);
        TestDialogPort port;
        AppState app;
        MemoryClipboard clip;
        MirrorModel model(app, clip);
        QWidget root;
        auto *button = new QPushButton(&root);
        button->setObjectName(QStringLiteral("Button1"));
        FormBinder binder(model, &root);
        binder.bind();
        model.failWith = failWith;
        root.show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(port.texts(TestDialogPort::Kind::Error), QStringList{shown});
        // The program goes on.
        model.failWith = 0;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(port.texts(TestDialogPort::Kind::Inform), QStringList{QStringLiteral("固定しました")});
    }
};

QTEST_MAIN(TestFormBinder)
#include "tst_form_binder.moc"

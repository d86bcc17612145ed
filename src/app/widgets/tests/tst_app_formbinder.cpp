#include "app/FormModel.h"
#include "app/Settings.h"
#include "app/widgets/FormBinder.h"
#include "app/widgets/TestDialogPort.h"
#include "input/widgets/TSaEdit.h"
#include "stock/ClipboardPort.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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

protected:
    void onTextChanged(const QString &name) override
    {
        setTextOf(QStringLiteral("Label1"), QStringLiteral("=") + text(name));
    }
    void onIndexChanged(const QString &name) override { lastIndex = index(name); }
    void onPress(const QString &, const QString &) override
    {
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
        auto *edit = new TSaEdit(&root);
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
};

QTEST_MAIN(TestFormBinder)
#include "tst_app_formbinder.moc"

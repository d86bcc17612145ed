#include "form/FormModel.h"
#include "form/Settings.h"
#include "input/CalcError.h"
#include "sheet/ClipboardPort.h"

#include <QTest>

#include <stdexcept>

namespace {

// A frame with one field that doubles into a label, a button that fails
// and a button that shows a message.
class TinyModel : public FormModel
{
public:
    TinyModel(AppState &app, ClipboardPort &clip) : FormModel(app, clip)
    {
        add(QStringLiteral("Edit1"), Control::Kind::Edit, QStringLiteral("1"));
        add(QStringLiteral("Label1"), Control::Kind::Label);
        add(QStringLiteral("List1"), Control::Kind::List, QString(),
            {QStringLiteral("a"), QStringLiteral("b")}, 0);
        add(QStringLiteral("Fail"), Control::Kind::Button);
        add(QStringLiteral("Tell"), Control::Kind::Button);
        add(QStringLiteral("TabSheet1"), Control::Kind::Page);
        add(QStringLiteral("TabSheet2"), Control::Kind::Page);
        setActivePage(QStringLiteral("TabSheet1"));
    }
    int indexChanges = 0;
    QStringList pages;

protected:
    void onTextChanged(const QString &name) override
    {
        if (name == u"Edit1")
            setTextOf(QStringLiteral("Label1"), text(name) + text(name));
    }
    void onIndexChanged(const QString &) override { ++indexChanges; }
    void onPress(const QString &name, const QString &) override
    {
        if (name == u"Fail") {
            setTextOf(QStringLiteral("Label1"), QStringLiteral("half"));
            throw CalcError(CalcError::Kind::Conversion, QStringLiteral("だめ"));
        }
        showMessage(QStringLiteral("はい"));
        setFocus(QStringLiteral("Edit1"));
    }
    void onPageChange(const QString &page) override { pages << page; }
};

} // namespace

class TestFormModel : public QObject
{
    Q_OBJECT
private slots:
    void handlersRunAndChangesAreTracked()
    {
        AppState app;
        MemoryClipboard clip;
        TinyModel m(app, clip);
        m.takeChanged();
        m.setText(QStringLiteral("Edit1"), QStringLiteral("ab"));
        QCOMPARE(m.control(QStringLiteral("Label1")).text, QStringLiteral("abab"));
        const QSet<QString> changed = m.takeChanged();
        QVERIFY(changed.contains(QStringLiteral("Edit1")));
        QVERIFY(changed.contains(QStringLiteral("Label1")));
        QVERIFY(m.takeChanged().isEmpty());
    }

    void indexOutsideTheItemsMeansNoSelection()
    {
        AppState app;
        MemoryClipboard clip;
        TinyModel m(app, clip);
        m.setIndex(QStringLiteral("List1"), 1);
        QCOMPARE(m.control(QStringLiteral("List1")).text, QStringLiteral("b"));
        m.setIndex(QStringLiteral("List1"), 1); // same choice: no change event
        m.setIndex(QStringLiteral("List1"), 7);
        QCOMPARE(m.control(QStringLiteral("List1")).index, -1);
        QCOMPARE(m.indexChanges, 2);
    }

    void errorStopsTheHandlerAndIsReported()
    {
        AppState app;
        MemoryClipboard clip;
        TinyModel m(app, clip);
        const ActionResult r = m.press(QStringLiteral("Fail"));
        QCOMPARE(r.error, QStringLiteral("だめ"));
        QVERIFY(r.message.isEmpty());
        QVERIFY(!r.sent);
        // What the handler did before the error stays, as on screen.
        QCOMPARE(m.control(QStringLiteral("Label1")).text, QStringLiteral("half"));

        const ActionResult ok = m.press(QStringLiteral("Tell"));
        QCOMPARE(ok.message, QStringLiteral("はい"));
        QVERIFY(ok.error.isEmpty());
        QCOMPARE(m.focus(), QStringLiteral("Edit1"));
    }

    void pageChangeRunsOnlyOnARealChange()
    {
        AppState app;
        MemoryClipboard clip;
        TinyModel m(app, clip);
        m.changeTab(QStringLiteral("TabSheet1"));
        m.changeTab(QStringLiteral("TabSheet2"));
        QCOMPARE(m.pages, QStringList{QStringLiteral("TabSheet2")});
        QCOMPARE(m.activePage(), QStringLiteral("TabSheet2"));
    }

    void unknownNamesAreRefused()
    {
        AppState app;
        MemoryClipboard clip;
        TinyModel m(app, clip);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.press(QStringLiteral("Nope")));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.setText(QStringLiteral("Nope"), QString()));
    }
};

QTEST_GUILESS_MAIN(TestFormModel)
#include "tst_form_model.moc"

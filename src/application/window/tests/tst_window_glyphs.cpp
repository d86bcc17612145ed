#include "window/AboutBox.h"
#include "window/HelpWindow.h"
#include "window/MainWindow.h"
#include "cases/CaseRunner.h"
#include "cases/FrameFactory.h"
#include "form/FormModel.h"
#include "form/Settings.h"
#include "form/gui/ProgramFont.h"
#include "form/widgets/TestDialogPort.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "timber/widgets/BuildingDataDialog.h"
#include "timber/widgets/TimberFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QRawFont>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Every text SK1 can show, with where it comes from.
using Texts = QList<QPair<QString, QString>>; // where, text

QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

void addModel(Texts &texts, const QString &frame)
{
    AppState app;
    InitialTextStyles(app.textStyles);
    MemoryClipboard clipboard;
    std::unique_ptr<FormModel> model = createFrameModel(frame, app, clipboard);
    model->start();
    for (const QString &name : model->names()) {
        const Control &c = model->control(name);
        const QString where = frame + u' ' + name;
        texts.append({where, c.text});
        texts.append({where, c.caption});
        for (const QString &item : c.items)
            texts.append({where, item});
    }
}

void addWidgets(Texts &texts, QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        const QString where = QString::fromLatin1(root->metaObject()->className()) + u' ' + w->objectName();
        texts.append({where, w->windowTitle()});
        texts.append({where, plain(w->toolTip())});
        if (auto *label = qobject_cast<QLabel *>(w))
            texts.append({where, plain(label->text())});
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts.append({where, button->text()});
        if (auto *group = qobject_cast<QGroupBox *>(w))
            texts.append({where, group->title()});
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts.append({where, edit->text() + edit->placeholderText()});
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts.append({where, combo->itemText(i)});
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts.append({where, tabs->tabText(i)});
    }
    for (QAction *a : root->findChildren<QAction *>())
        texts.append({QString::fromLatin1(root->metaObject()->className()) + u" menu"_s, a->text() + a->toolTip()});
}

// The sheets of every check, as the README's cases make them.
void addSheets(Texts &texts)
{
    const char *const cases[] = {
        R"({"frame": "opening", "steps": [{"set": {"SaEdit1": "1", "SaEdit2": "3", "ComboBox3": "洋室",
            "Edit1": "3.64*2.73", "Edit2": "1.69*1.8"}}, {"press": "Button2"}]})",
        R"({"frame": "opening", "steps": [{"tab": "TabSheet2"}, {"set": {"ComboBox6": "LDK", "Edit3": "20",
            "Edit4": "0.5", "SaEdit6": "3", "SaEdit7": "530"}}, {"press": "Button1"}]})",
        R"({"frame": "opening", "steps": [{"tab": "TabSheet3"}, {"set": {"ComboBox10": 1, "ComboBox8": "1階",
            "ComboBox9": "AW-1", "Edit5": "30", "Edit6": "1.2"}}, {"press": "Button3"}]})",
        R"({"frame": "timber", "steps": [{"tab": "TabSheet1"}, {"set": {"ComboBox12": "C1", "ComboBox3": 3,
            "ComboBox5": 6, "ComboBox8": 6}}, {"press": "Button1"}]})",
        R"({"frame": "timber", "steps": [{"set": {"ComboBox26": 1, "SaEdit1": "50", "SaEdit7": "60",
            "SaEdit10": "20", "SaEdit13": "30", "SaEdit16": "20", "SaEdit19": "30"}}, {"press": "Button3"}]})",
        R"({"frame": "timber", "steps": [{"set": {"ComboBox29": 1, "SaEdit1": "60", "SaEdit7": "60",
            "SaEdit10": "20", "SaEdit13": "30", "SaEdit16": "20", "SaEdit19": "30", "SaEdit28": "20",
            "SaEdit57": "10"}}, {"press": "Button3"}]})",
    };
    const CaseRunner runner(createFrameModel);
    int n = 0;
    for (const char *c : cases) {
        const CaseOutcome outcome = runner.run(QByteArray(c), QString());
        QVERIFY2(outcome.ok && outcome.stockSent, qPrintable(outcome.error));
        for (const SheetLine &line : outcome.lastSheet.lines)
            texts.append({u"sheet %1"_s.arg(++n), line.text});
    }
}

void addHelp(Texts &texts)
{
    HelpWindow window; // loads the resources
    QDirIterator it(u":/sk1/help"_s, QDirIterator::Subdirectories);
    int pages = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        texts.append({u"help "_s + it.fileName(), doc.toPlainText()});
        ++pages;
    }
    QVERIFY(pages >= 5);
}

} // namespace

class GlyphTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterHasAGlyph();
};

// Each character of the captions, lists, sheets and help is drawn by one of
// the program's faces, none as an empty box.
void GlyphTest::everyCharacterHasAGlyph()
{
    TestDialogPort dialogs;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Texts texts;
    addModel(texts, u"opening"_s);
    addModel(texts, u"timber"_s);
    addSheets(texts);
    addHelp(texts);
    {
        MainWindow window(dir.filePath(u"sk1.ini"_s));
        addWidgets(texts, &window);
        window.findChild<QAction *>(u"timberFrameAction"_s)->trigger();
        addWidgets(texts, window.timberFrame());
        addWidgets(texts, window.timberFrame()->buildingDataDialog());
        AboutBox about(&window);
        addWidgets(texts, &about);
    }
    texts.append({u"unit"_s, u"㎥/h"_s}); // the sign that went missing once
    QVERIFY(texts.size() > 1000);

    QList<QRawFont> faces;
    const QStringList installed = QFontDatabase::families();
    QStringList used;
    for (const QString &family : programFamilies()) {
        if (!installed.contains(family, Qt::CaseInsensitive))
            continue;
        QFont font(family);
        font.setPixelSize(16);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0) {
            faces.append(raw);
            used << family;
        }
    }
    QVERIFY2(!faces.isEmpty(), qPrintable(programFamilies().join(u", "_s)));

    QMap<uint, QString> missing; // character, where first seen
    QSet<uint> seen;
    for (const auto &[where, text] : texts) {
        for (const uint ch : text.toUcs4()) {
            if (seen.contains(ch) || QChar::isSpace(ch) || QChar::category(ch) == QChar::Other_Control)
                continue;
            seen.insert(ch);
            const bool drawn = std::any_of(
                faces.cbegin(), faces.cend(), [ch](const QRawFont &f) { return f.supportsCharacter(ch); });
            if (!drawn)
                missing.insert(ch, where);
        }
    }
    QStringList report;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        report << u"「%1」(U+%2) in %3"_s.arg(QString::fromUcs4(reinterpret_cast<const char32_t *>(&it.key()), 1))
                      .arg(it.key(), 4, 16, QChar(u'0'))
                      .arg(it.value());
    QVERIFY2(missing.isEmpty(), qPrintable(u"no glyph in "_s + used.join(u", "_s) + u":\n"_s + report.join(u'\n')));
    QVERIFY(seen.contains(0x33A5));
}

QTEST_MAIN(GlyphTest)
#include "tst_window_glyphs.moc"

// The stocks on the real Windows clipboard, as a drawing program sees them:
// looked up by their bare registered names and read by another process.
#include "window/QtClipboardPort.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <qt_windows.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

UINT formatId(const QString &name)
{
    return RegisterClipboardFormatW(reinterpret_cast<const wchar_t *>(name.utf16()));
}

// What a program that is not Qt reads, straight from the clipboard.
bool readClipboard(const QString &name, QByteArray *bytes)
{
    if (!OpenClipboard(nullptr))
        return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(formatId(name))) {
        if (const void *p = GlobalLock(h)) {
            *bytes = QByteArray(static_cast<const char *>(p), qsizetype(GlobalSize(h)));
            GlobalUnlock(h);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

QStringList registeredNames()
{
    QStringList names;
    if (!OpenClipboard(nullptr))
        return names;
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) {
        wchar_t buf[256] = {};
        if (GetClipboardFormatNameW(f, buf, 255) > 0)
            names.append(QString::fromWCharArray(buf));
    }
    CloseClipboard();
    return names;
}

} // namespace

class WindowsClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void stocksUnderTheirOwnNames();
};

void WindowsClipboardTest::stocksUnderTheirOwnNames()
{
    QtClipboardPort port;
    const QByteArray stock0("\x01\x00\x00\x00\xff\x80stock 0\x00", 15);
    const QByteArray stock1("stock 1");
    port.setData(u"Kestock01"_s, stock1);
    port.setDataWithText(u"Kestock00"_s, stock0, u"室名\t洋室\n"_s);
    port.setData(u"Kestock02"_s, "2");
    QCoreApplication::processEvents();

    for (const QString &name : {u"Kestock00"_s, u"Kestock01"_s, u"Kestock02"_s})
        QVERIFY2(IsClipboardFormatAvailable(formatId(name)), qPrintable(name));
    QVERIFY(IsClipboardFormatAvailable(CF_UNICODETEXT));
    const QStringList names = registeredNames();
    for (const QString &name : names)
        QVERIFY2(!name.startsWith(u"application/x-qt-windows-mime"_s), qPrintable(name));

    // Another process reads while this one answers the clipboard's requests.
    QProcess reader;
    QSignalSpy finished(&reader, &QProcess::finished);
    reader.start(QCoreApplication::applicationFilePath(), {u"--read"_s, u"Kestock00"_s});
    QVERIFY(finished.wait(60000));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QByteArray::fromHex(reader.readAllStandardOutput().trimmed()), stock0);

    // A Qt program that names the format in Qt's own way gets the same bytes.
    QByteArray got;
    QVERIFY(port.data(u"Kestock01"_s, &got));
    QCOMPARE(got, stock1);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--read") == 0) {
        QByteArray bytes;
        if (!readClipboard(QString::fromLocal8Bit(argv[2]), &bytes))
            return 1;
        std::fputs(bytes.toHex().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    WindowsClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_windows_clipboard.moc"

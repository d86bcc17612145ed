/*
 * Puts the program's data on the system clipboard under a platform-specific MIME name and reads it
 * back. set rebuilds the clipboard contents: it copies the existing formats across, drops text and
 * pictures when new text is supplied, then adds the program's bytes and that text.
 */
#include "app/widgets/QtClipboardPort.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

QString QtClipboardPort::mimeType(const QString &format)
{
#ifdef Q_OS_WIN
    // On Windows the name is wrapped in Qt's form for a native format; elsewhere "Stock" gives
    // application/x-stock.
    return u"application/x-qt-windows-mime;value=\""_s + format + u'"';
#else
    return u"application/x-"_s + format.toLower();
#endif
}

namespace {

// Text and pictures in the forms Qt names them on every platform, and the
// X11 text targets it reports as they are.
bool textOrPicture(const QString &mime)
{
    return mime.startsWith(u"text/") || mime.startsWith(u"image/") || mime == u"application/x-qt-image"
        || mime == u"UTF8_STRING" || mime == u"TEXT" || mime == u"STRING" || mime == u"COMPOUND_TEXT";
}

} // namespace

void QtClipboardPort::setData(const QString &format, const QByteArray &bytes)
{
    set(format, bytes, nullptr);
}

void QtClipboardPort::setDataWithText(const QString &format, const QByteArray &bytes, const QString &text)
{
    set(format, bytes, &text);
}

void QtClipboardPort::set(const QString &format, const QByteArray &bytes, const QString *text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Whatever else is on the clipboard (the other stocks) stays.
    auto *next = new QMimeData;
    if (const QMimeData *current = clipboard->mimeData()) {
        const QStringList formats = current->formats();
        for (const QString &f : formats) {
            // With new text the old text and picture forms are dropped, so the only text left on
            // the clipboard is the new text.
            if (!text || !textOrPicture(f))
                next->setData(f, current->data(f));
        }
    }
    next->setData(mimeType(format), bytes);
    if (text)
        next->setText(*text);
    clipboard->setMimeData(next);
}

bool QtClipboardPort::data(const QString &format, QByteArray *bytes) const
{
    const QMimeData *current = QGuiApplication::clipboard()->mimeData();
    const QString type = mimeType(format);
    // A missing clipboard or format leaves bytes empty and returns false.
    if (!current || !current->hasFormat(type)) {
        bytes->clear();
        return false;
    }
    *bytes = current->data(type);
    return true;
}

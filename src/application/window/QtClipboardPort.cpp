#include "window/QtClipboardPort.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

QString QtClipboardPort::mimeType(const QString &format)
{
#ifdef Q_OS_WIN
    // Qt registers a type it does not know under the type string itself; the
    // "x-qt-windows-mime" form would be registered whole, so the bare name.
    return format;
#else
    return u"application/x-"_s + format.toLower();
#endif
}

namespace {

#ifdef Q_OS_WIN
const QString windowsMimePrefix = u"application/x-qt-windows-mime;value=\""_s;

// How Qt reports a registered clipboard format of another program.
QString windowsMime(const QString &format)
{
    return windowsMimePrefix + format + u'"';
}

// Written back, the reported form would be registered as a new format
// named by the whole string; the bare name is the one that was there.
QString writableMime(const QString &mime)
{
    if (mime.startsWith(windowsMimePrefix) && mime.endsWith(u'"'))
        return mime.mid(windowsMimePrefix.size(), mime.size() - windowsMimePrefix.size() - 1);
    return mime;
}
#else
QString writableMime(const QString &mime)
{
    return mime;
}
#endif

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
            if (!text || !textOrPicture(f)) {
                const QString writable = writableMime(f);
                if (!next->hasFormat(writable))
                    next->setData(writable, current->data(f));
            }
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
    QStringList types{mimeType(format)};
#ifdef Q_OS_WIN
    types.append(windowsMime(format));
#endif
    for (const QString &type : types) {
        if (current && current->hasFormat(type)) {
            *bytes = current->data(type);
            return true;
        }
    }
    bytes->clear();
    return false;
}

#include "app/widgets/QtClipboardPort.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

QString QtClipboardPort::mimeType(const QString &format)
{
#ifdef Q_OS_WIN
    return u"application/x-qt-windows-mime;value=\""_s + format + u'"';
#else
    return u"application/x-"_s + format.toLower();
#endif
}

void QtClipboardPort::setData(const QString &format, const QByteArray &bytes)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Whatever else is on the clipboard (text, the other stocks) stays.
    auto *next = new QMimeData;
    if (const QMimeData *current = clipboard->mimeData()) {
        const QStringList formats = current->formats();
        for (const QString &f : formats)
            next->setData(f, current->data(f));
    }
    next->setData(mimeType(format), bytes);
    clipboard->setMimeData(next);
}

bool QtClipboardPort::data(const QString &format, QByteArray *bytes) const
{
    const QMimeData *current = QGuiApplication::clipboard()->mimeData();
    const QString type = mimeType(format);
    if (!current || !current->hasFormat(type)) {
        bytes->clear();
        return false;
    }
    *bytes = current->data(type);
    return true;
}

#include "stock/ShiftJis.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace ShiftJis {

namespace {

#ifdef Q_OS_WIN
constexpr UINT kCodePage = 932;

bool encodeWhole(QStringView text, QByteArray *out)
{
    out->clear();
    if (text.isEmpty())
        return true;
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int n = int(text.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, n, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    out->resize(size);
    usedDefault = FALSE;
    const int written
        = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, n, out->data(), size, nullptr, &usedDefault);
    return written == size && !usedDefault;
}
#else
bool encodeWhole(QStringView text, QByteArray *out)
{
    QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
    *out = encoder.encode(text);
    return !encoder.hasError();
}
#endif

} // namespace

bool available()
{
#ifdef Q_OS_WIN
    CPINFO info;
    return GetCPInfo(kCodePage, &info) != 0;
#else
    return QStringEncoder("Shift_JIS").isValid();
#endif
}

bool encode(QStringView text, QByteArray *out, QString *bad)
{
    if (encodeWhole(text, out))
        return true;
    if (bad) {
        bad->clear();
        QByteArray one;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype len
                = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            if (!encodeWhole(text.mid(i, len), &one)) {
                *bad = text.mid(i, len).toString();
                break;
            }
            i += len - 1;
        }
    }
    return false;
}

bool decode(QByteArrayView bytes, QString *out)
{
    out->clear();
    if (bytes.isEmpty())
        return true;
#ifdef Q_OS_WIN
    const int n = int(bytes.size());
    const int size = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), n, nullptr, 0);
    if (size <= 0)
        return false;
    out->resize(size);
    return MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), n,
               reinterpret_cast<wchar_t *>(out->data()), size)
        == size;
#else
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    *out = decoder.decode(bytes);
    return !decoder.hasError();
#endif
}

} // namespace ShiftJis

#pragma once

#include "sheet/ClipboardPort.h"

// The system clipboard. A stock format "Kestock00" travels as the MIME type
// "application/x-kestock00"; on Windows as the clipboard format registered
// under the name "Kestock00" itself, which drawing programs there look for.
class QtClipboardPort : public ClipboardPort
{
public:
    void setData(const QString &format, const QByteArray &bytes) override;
    // The text replaces every text and image on the clipboard: a paste
    // must not get an older rich text or picture instead of this sheet.
    void setDataWithText(const QString &format, const QByteArray &bytes, const QString &text) override;
    bool data(const QString &format, QByteArray *bytes) const override;

    static QString mimeType(const QString &format);

private:
    void set(const QString &format, const QByteArray &bytes, const QString *text);
};

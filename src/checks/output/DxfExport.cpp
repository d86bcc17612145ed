#include "output/DxfExport.h"

#include "output/SheetPages.h"
#include "stock/ShiftJis.h"

#include <QFile>
#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>
#include <qt_windows.h>
#endif
#include <QTemporaryDir>

#include <dl_dxf.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const std::string kLayer = "SK1";
const std::string kStyle = "STANDARD";

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool toShiftJis(const QString &text, std::string *out, QString *bad)
{
    QByteArray bytes;
    if (!ShiftJis::encode(text, &bytes, bad))
        return false;
    *out = bytes.toStdString();
    return true;
}

// dxflib opens the file by a narrow name. On Windows that is the ANSI code
// page, which may not hold the user's folder name; the short name does.
QByteArray narrowPath(const QString &path)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (QString::fromLocal8Bit(native.toLocal8Bit()) != native) {
        wchar_t shortName[MAX_PATH];
        const DWORD n = GetShortPathNameW(reinterpret_cast<const wchar_t *>(native.utf16()), shortName, MAX_PATH);
        if (n > 0 && n < MAX_PATH)
            return QString::fromWCharArray(shortName, int(n)).toLocal8Bit() + "\\" + QFile::encodeName(QFileInfo(path).fileName());
    }
#endif
    return QFile::encodeName(path);
}

} // namespace

bool ParseDxfVersion(const QString &text, DxfVersion *version)
{
    const QString v = text.toLower();
    if (v == u"r12")
        *version = DxfVersion::R12;
    else if (v == u"r2000")
        *version = DxfVersion::R2000;
    else
        return false;
    return true;
}

bool SheetToDxf(const SentSheet &sheet, const DxfOptions &options, QByteArray *out, QString *error)
{
    if (!ShiftJis::available())
        return fail(error, u"この環境には Shift-JIS の変換がないため、DXF を書き出せません。"_s);

    std::vector<std::string> texts;
    for (const SheetLine &l : sheet.lines) {
        // A line end or other control character would break the file's
        // code/value pairs.
        if (std::any_of(l.text.begin(), l.text.end(),
                [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            return fail(error,
                u"「%1」には改行などの制御文字があるため、DXF を書き出せません。"_s.arg(
                    QString(l.text).replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ')));
        std::string bytes;
        QString bad;
        if (!toShiftJis(l.text, &bytes, &bad))
            return fail(error,
                u"「%1」の文字「%2」は Shift-JIS で表せないため、DXF を書き出せません。"_s.arg(l.text, bad));
        texts.push_back(bytes);
    }

    const double scale = options.paperSize ? 1.0 : sheet.scale;
    const double height = sheet.charHeight / 10.0 * scale;
    const double widthFactor = sheet.charHeight > 0 ? double(sheet.charWidth) / sheet.charHeight : 1.0;
    const DL_Codes::version version
        = options.version == DxfVersion::R12 ? DL_Codes::AC1009 : DL_Codes::AC1015;

    // dxflib writes to a named file only; it goes to a private folder and
    // the caller replaces the target in one step.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(error, u"DXF の一時ファイルを作れませんでした。（%1）"_s.arg(dir.errorString()));
    const QString path = dir.filePath(u"sheet.dxf"_s);
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(narrowPath(path).constData(), version));
        if (!dw || dw->openFailed())
            return fail(error, u"DXF の一時ファイルを作れませんでした。"_s);

        dxf.writeHeader(*dw);
        dw->dxfString(9, "$DWGCODEPAGE");
        dw->dxfString(3, "ANSI_932");
        if (options.version == DxfVersion::R2000) {
            dw->dxfString(9, "$INSUNITS");
            dw->dxfInt(70, 4); // millimetres
        }
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1); // metric
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        dw->tableLayers(2);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
        dxf.writeLayer(*dw, DL_LayerData(kLayer, 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        // The Gothic face every Japanese Windows has, for readers that use
        // the style's font.
        dxf.writeStyle(*dw, DL_StyleData(kStyle, 0, 0.0, 1.0, 0.0, 0, height, "msgothic.ttc", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        if (options.version == DxfVersion::R2000) {
            dxf.writeBlockRecord(*dw);
            dw->tableEnd();
        }
        dw->sectionEnd();

        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();

        dw->sectionEntities();
        const DL_Attributes attributes(kLayer, 256, 0, "BYLAYER", 1.0);
        for (int i = 0; i < sheet.lines.size(); ++i) {
            const SheetLine &l = sheet.lines.at(i);
            const double x = l.x * scale, y = l.y * scale;
            dxf.writeText(*dw,
                DL_TextData(x, y, 0.0, x, y, 0.0, height, widthFactor, 0, 0, 0, texts.at(i), kStyle, 0.0),
                attributes);
        }
        dw->sectionEnd();
        if (options.version == DxfVersion::R2000) {
            dxf.writeObjects(*dw);
            dxf.writeObjectsEnd(*dw);
        }
        dw->dxfEOF();
        dw->close();
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, u"DXF の一時ファイルを読めませんでした。（%1）"_s.arg(file.errorString()));
    *out = file.readAll();
#ifdef Q_OS_WIN
    // dxflib writes in text mode; the same bytes as on Linux. No Shift-JIS
    // trail byte is a CR or LF.
    out->replace("\r\n", "\n");
#endif
    return true;
}

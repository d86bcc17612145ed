// The wall file as the tab opens it: a refused file leaves the tab exactly
// as it was; an accepted one, saved by the tab and opened in a new tab,
// gives the same values. Slow (whole tabs, files on disk): fuzz_wallfile
// fuzzes the reader itself.
#include "FuzzSupport.h"

#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"

#include <QFile>

namespace {

struct Tab
{
    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
    Tab() { model.start(); }

    // Everything a person sees of every control.
    QStringList snapshot() const
    {
        QStringList out;
        for (const QString &name : model.names()) {
            const Control &c = model.control(name);
            out << name + u'|' + c.text + u'|' + QString::number(c.index) + u'|' + c.items.join(u'/')
                    + u'|' + QString::number(c.enabled) + QString::number(c.visible)
                    + QString::number(c.readOnly) + u'|' + c.color;
        }
        return out;
    }
    // The values a file carries: the inputs of the calculation.
    QStringList inputs() const
    {
        QStringList out;
        for (const QString &name : WallTab::inputNames()) {
            const Control &c = model.control(name);
            out << name + u'=' + c.text + u'#' + QString::number(c.index);
        }
        return out;
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes = fuzz::bytes(data, size);

    WallFile::Content content;
    QString error;
    const bool accepted = WallFile::decode(bytes, &content, &error);

    // The tab opens the bytes from a file; the reader says which outcome is due.
    const QString path = fuzz::scratch() + u"/in.sk1"_s;
    const QString saved = fuzz::scratch() + u"/out.sk1"_s;
    FUZZ_CHECK(writeFile(path, bytes));
    Tab tab;
    const QStringList before = tab.snapshot();
    const ActionResult opened = tab.model.press(u"Button5"_s, path);
    if (!accepted) {
        FUZZ_CHECK(!opened.error.isEmpty() || !opened.message.isEmpty());
        FUZZ_CHECK(tab.snapshot() == before);
        return 0;
    }
    FUZZ_CHECK(opened.error.isEmpty());
    QFile::remove(saved);
    const ActionResult wrote = tab.model.press(u"Button4"_s, saved);
    FUZZ_CHECK(wrote.error.isEmpty());
    Tab reopened;
    const ActionResult read = reopened.model.press(u"Button5"_s, saved);
    FUZZ_CHECK(read.error.isEmpty());
    FUZZ_CHECK(reopened.inputs() == tab.inputs());
    return 0;
}

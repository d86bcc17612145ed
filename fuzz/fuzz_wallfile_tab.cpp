// The wall file, as bytes and as the tab opens it: a refused file leaves
// the content and the tab exactly as they were; an accepted one round-trips
// (encoded and decoded again, or saved by the tab and opened in a new tab,
// it gives the same values).
#include "FuzzSupport.h"

#include "app/Settings.h"
#include "stock/ClipboardPort.h"
#include "timber/Frame3Model.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"

#include <QFile>

#include <cstring>

namespace {

bool sameContent(const WallFile::Content &a, const WallFile::Content &b)
{
    return a.storey == b.storey && a.roof == b.roof && a.wind == b.wind
        && std::memcmp(a.numbers.data(), b.numbers.data(), sizeof a.numbers) == 0
        && std::memcmp(&a.factor2, &b.factor2, sizeof a.factor2) == 0
        && std::memcmp(&a.factor3, &b.factor3, sizeof a.factor3) == 0 && a.method == b.method
        && a.lwChoices == b.lwChoices
        && std::memcmp(a.lwNumbers.data(), b.lwNumbers.data(), sizeof a.lwNumbers) == 0;
}

struct Tab
{
    AppState app;
    MemoryClipboard clipboard;
    Frame3Model model{app, clipboard};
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

    WallFile::Content sentinel;
    sentinel.storey = 7;
    sentinel.numbers[3] = -123.5;
    WallFile::Content content = sentinel;
    QString error;
    const bool accepted = WallFile::decode(bytes, &content, &error);
    if (!accepted) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(sameContent(content, sentinel));
    } else {
        WallFile::Content again = sentinel;
        QString againError;
        FUZZ_CHECK(WallFile::decode(WallFile::encode(content), &again, &againError));
        FUZZ_CHECK(sameContent(again, content));
    }

    // The tab opens the same bytes from a file.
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

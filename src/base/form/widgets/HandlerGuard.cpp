#include "form/widgets/HandlerGuard.h"

#include "form/widgets/DialogPort.h"
#include "input/CalcError.h"

#include <QString>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

void ShowCurrentHandlerError(QWidget *parent) noexcept
{
    QString text;
    try {
        throw;
    } catch (const CalcError &e) {
        text = e.message();
    } catch (const std::bad_alloc &) {
        text = u"メモリが不足しています。処理を中止しました。"_s;
    } catch (const std::exception &e) {
        text = u"処理中にエラーが発生したため、中止しました。\n(%1)"_s.arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        text = u"処理中にエラーが発生したため、中止しました。"_s;
    }
    try {
        dialogs().error(parent, text);
    } catch (...) {
        // Nothing more can be shown; the program goes on.
    }
}

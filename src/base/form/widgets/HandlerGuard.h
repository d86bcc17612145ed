#pragma once

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// Shows the exception being handled in the default error display; call it
// only inside a catch block.
void ShowCurrentHandlerError(QWidget *parent) noexcept;

// Runs one slot or event handler and shows an error it throws right there.
// Qt cannot carry an exception through its own frames: unwinding through
// the event dispatch loses what those frames held.
template <typename Handler> bool Guarded(QWidget *parent, Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        ShowCurrentHandlerError(parent);
    }
    return false;
}

// connect() of a signal to a member of context or to a callable, both
// without arguments, through Guarded.
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection ConnectGuarded(
    Sender *sender, Signal signal, Context *context, Slot slot, QWidget *parent)
{
    return QObject::connect(sender, signal, context, [context, slot, parent] {
        Q_UNUSED(context); // used only when slot is a member
        Guarded(parent, [&] {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                std::invoke(slot, context);
            else
                std::invoke(slot);
        });
    });
}

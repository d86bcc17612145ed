/*
 * Hands out the port given to setDialogs, or one shared Qt port while none is set.
 */
#include "app/widgets/DialogPort.h"

#include "app/widgets/QtDialogPort.h"

namespace {

DialogPort *g_port = nullptr;

} // namespace

DialogPort &dialogs()
{
    static QtDialogPort standard;
    return g_port ? *g_port : standard;
}

void setDialogs(DialogPort *port)
{
    g_port = port;
}

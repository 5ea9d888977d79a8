/*
 * Emits table diagnostics and tells callers whether the per-event lines are wanted, which takes
 * category debug level and a kept log.
 */
#include "engine/table/TableConsole.h"

#include "engine/foundation/Logger.h"

#include <QLoggingCategory>

namespace tessaly {

namespace {

Q_LOGGING_CATEGORY(handFlowLog, "tessaly.table", QtInfoMsg)

} // namespace

void printConsole(const QString& line)
{
    debugPrintPretty(QStringLiteral("tessaly.Table"), line);
}

bool handFlowLogged()
{
    return handFlowLog().isDebugEnabled() && logKept();
}

} // namespace tessaly

#include "engine/table/TableConsole.h"

#include "engine/foundation/Logger.h"

namespace tessaly {

void printConsole(const QString& line)
{
    debugPrintPretty(QStringLiteral("tessaly.Table"), line);
}

} // namespace tessaly

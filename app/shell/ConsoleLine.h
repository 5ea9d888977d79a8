#pragma once

#include "engine/foundation/Logger.h"

#include <QString>

namespace varnel {

// The shell's short trace lines, logged under the category "varnel.shell".
inline void printLine(const QString& line)
{
    tessaly::debugPrintPretty(QStringLiteral("varnel.shell"), line);
}

} // namespace varnel

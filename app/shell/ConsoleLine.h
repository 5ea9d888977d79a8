#pragma once

#include <QString>

#include <cstdio>

namespace varnel {

// The shell's short trace lines go to the standard output, not to the log.
inline void printLine(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace varnel

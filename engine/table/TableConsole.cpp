#include "engine/table/TableConsole.h"

#include <cstdio>

namespace tessaly {

void printConsole(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace tessaly

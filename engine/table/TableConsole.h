#pragma once

#include <QString>

namespace tessaly {

// Diagnostics of the hand flow written to the standard output, as plain
// lines beside the logger's.
void printConsole(const QString& line);

} // namespace tessaly

#pragma once

#include <QString>

namespace tessaly {

// Diagnostics of the hand flow, logged under the category "tessaly.Table".
void printConsole(const QString& line);

} // namespace tessaly

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tessaly {

// The lenient readings of a JSON text as a number or a flag, one rule for
// every JSON reader of the client.

// A decimal number, blanks around it allowed; nothing unless finite.
std::optional<double> lenientTextAsDouble(const QString& text);
// A whole number as is, any other decimal number's integer part.
std::optional<qint64> lenientTextAsInt(const QString& text);
// "true", "y", "t", "yes" or "1" in any capitals.
bool lenientTextAsBool(const QString& text);

} // namespace tessaly

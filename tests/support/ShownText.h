#pragma once

#include <QChar>
#include <QString>

namespace tessaly::testing {

// A server's text with no direction controls of its own (a name, a chat
// line) as the views show it: between a first-strong isolate and its pop.
inline QString shown(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace tessaly::testing

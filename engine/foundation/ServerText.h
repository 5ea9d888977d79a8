#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tessaly {

// A text the server sends (a player's, a table's or a tournament's name, a
// chat line) as a view shows it, beside the rule that shows it as plain text.
// Its own direction controls go (embeddings, overrides, isolates and the
// direction marks), and the whole stands apart as a first-strong isolate: it
// can neither reorder what surrounds it nor be made to read as another name
// ("abc", a right-to-left override, "gnp.exe" would show as "abcexe.png").
// An Arabic or Hebrew name still reads right to left inside its isolate. The
// marks take no room, so the text measures and elides as it did. An empty
// text (or one of controls only) stays empty; a text isolated once comes out
// of a second pass unchanged.
QString isolatedServerText(QStringView text);

// Where each position of text (0 to its length) falls in its isolated form,
// for a view that marks ranges of the text as sent (links to underline). A
// control that went falls where the next character kept does.
QList<int> isolatedPositions(QStringView text);

} // namespace tessaly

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
// Invisible characters go too: the default-ignorable code points that draw
// nothing where they stand (a zero-width space, a word joiner, a soft
// hyphen, a byte order mark, invisible operators, fillers, a variation
// selector after a letter), so "Qu<zero-width space>ill" cannot sit at a
// table as a second "Quill". What a script needs stays: joiners inside a
// word of a script they shape (Arabic, Persian, the Indic scripts), emoji
// sequences (joined emoji, presentation selectors, keycaps, tag flags).
QString isolatedServerText(QStringView text);

// The same text without the isolate, for assistive tools, which do their own
// bidi and would read or show the marks.
QString plainServerText(QStringView text);

// A text made of isolated parts (a row, a seat's caption) without the
// isolate marks, for assistive tools.
QString withoutIsolates(const QString& shown);

// Where each position of text (0 to its length) falls in its isolated form,
// for a view that marks ranges of the text as sent (links to underline). A
// control that went falls where the next character kept does.
QList<int> isolatedPositions(QStringView text);

} // namespace tessaly

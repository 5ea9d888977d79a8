#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tessaly {

// A name the server sends (a player's, a table's, a tournament's or a
// site's) as a view shows it, beside the rule that shows it as plain text.
// Its own direction controls go (embeddings, overrides, isolates and the
// direction marks), and the whole stands apart as a first-strong isolate: it
// can neither reorder what surrounds it nor be made to read as another name
// ("abc", a right-to-left override, "gnp.exe" would show as "abcexe.png").
// An Arabic or Hebrew name still reads right to left inside its isolate. The
// marks take no room, so the text measures and elides as it did. An empty
// text stays empty. The text is always the one the server sent: a name sent
// between isolates of its own shows their marks, and a text this file has
// isolated is never passed in again (withoutIsolates takes them off).
// Where a character stood that draws nothing there (a direction control, a
// zero-width space, a word joiner, a soft hyphen, a byte order mark,
// invisible operators, fillers, a variation selector after a letter, a
// control), a dotted circle (U+25CC) shows it, one for each, so
// "Qu<zero-width space>ill" cannot sit at a table as a second "Quill". What a
// script needs stays: joiners inside a word of a script they shape (Arabic,
// Persian, the Indic scripts), emoji sequences (joined emoji, presentation
// selectors, keycaps, tag flags). A blank that could pass for none or for a
// plain space is marked the same way: a space at an edge or beside another
// blank, and every other blank (no-break, ideographic, a blank braille cell),
// so "Bob ", "Bob\u2800" and "Bob" differ. A letter of another script inside
// a Latin, Cyrillic or Greek word stands between angle quotes, so a Cyrillic
// "і" in "n‹і›ghtowl" is not taken for the Latin one.
//
// A name is shown cut to shownNameLength characters, the last of them "…":
// a server may send a name of megabytes, which no window title or reader
// should carry whole.
inline constexpr qsizetype shownNameLength = 80;
// A line the server sends (a chat line) is kept cut to shownLineLength
// characters as it is read, the same way: a line of megabytes would be laid
// out, drawn and read to a screen reader whole.
inline constexpr qsizetype shownLineLength = 4000;
// A text cut to length characters, the last of them "…" at a character's
// end; a text no longer as it is.
QString cutServerText(QStringView text, qsizetype length);
QString isolatedServerText(QStringView text);
// Remembered, as the plain form of a string below is.
QString isolatedServerText(const QString& text);

// The same name without the isolate, for assistive tools, which do their own
// bidi and would read or show the marks; the hidden characters' marks stay.
QString plainServerText(QStringView text);
// A name given as a string is cleaned once and remembered: the seats ask for
// every seated player's name at each table event.
QString plainServerText(const QString& text);

// A line of text the server sends (a chat line, a description) as a view
// shows it, in an isolate as a name is: the characters that draw nothing go
// without a mark (a line is read, not told apart from another), and so do
// the C0 and C1 controls and the line and paragraph separators, with which a
// line could forge a second one.
QString isolatedServerLine(QStringView text);
// The line without the isolate, for assistive tools.
QString plainServerLine(QStringView text);

// A text made of isolated parts (a row, a seat's caption) without the
// isolate marks, for assistive tools.
QString withoutIsolates(const QString& shown);

// Where each position of a line (0 to its length) falls in its isolated form,
// for a view that marks ranges of the text as sent (links to underline). A
// control that went falls where the next character kept does.
QList<int> isolatedPositions(QStringView text);

} // namespace tessaly

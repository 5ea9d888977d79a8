#pragma once

#include <QFont>
#include <QStringList>

namespace varnel {

// The lines a text takes in a column of a given width: as many as it needs
// up to the most allowed, broken between words (and where the text breaks
// its lines itself); a word wider than the column, or whatever is left for
// the last line, is cut short with an ellipsis. Each line fits the width.
class ColumnText {
public:
    static QStringList lines(const QString& text, const QFont& font, int width, int mostLines = 2);
};

} // namespace varnel

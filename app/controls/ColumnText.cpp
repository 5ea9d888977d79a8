/*
 * Splits text at its own line breaks, then fills lines paragraph by paragraph until the limit is
 * reached or the text runs out. A paragraph that is too wide gives up one laid-out line at a time.
 */
#include "app/controls/ColumnText.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace varnel {

QStringList ColumnText::lines(const QString& text, const QFont& font, int width, int mostLines)
{
    const QFontMetrics metrics(font);
    const QStringList paragraphs = text.split(u'\n');
    QStringList shown;
    for (qsizetype paragraph = 0; paragraph < paragraphs.size() && shown.size() < mostLines; ++paragraph) {
        QString rest = paragraphs.at(paragraph);
        while (shown.size() < mostLines) {
            // With mostLines 2, "a\nb\nc" gives "a", then "b c".
            if (shown.size() == mostLines - 1) {
                // The last line takes what is left, the later paragraphs too.
                QStringList left{rest};
                left << paragraphs.mid(paragraph + 1);
                shown << metrics.elidedText(left.join(u' ').trimmed(), Qt::ElideRight, width);
                return shown;
            }
            if (metrics.horizontalAdvance(rest) <= width) {
                shown << rest;
                break;
            }
            QTextLayout layout(rest, font);
            layout.beginLayout();
            QTextLine first = layout.createLine();
            first.setLineWidth(width);
            layout.endLayout();
            // The layout's default wrapping breaks only between words, so a word wider than the
            // column comes back whole and is elided here.
            shown << metrics.elidedText(rest.left(first.textLength()).trimmed(), Qt::ElideRight, width);
            rest = rest.mid(first.textLength()).trimmed();
            if (rest.isEmpty())
                break;
        }
    }
    return shown;
}

} // namespace varnel

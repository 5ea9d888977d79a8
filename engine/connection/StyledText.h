#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// Text with fonts, colours and inline pictures, as a list of spans; the
// application turns it into its own rich text.
class StyledText {
public:
    struct Style {
        QString fontFamily;
        double pointSize = 0;
        QColor color;
        friend bool operator==(const Style&, const Style&) = default;
    };

    struct Span {
        // The text, or for a picture its image name.
        QString text;
        // Nothing: the reader's own look.
        std::optional<Style> style;
        bool isImage = false;
        // The height a picture is drawn at; its width keeps its proportions.
        double imageHeight = 0;
        // What a picture stands for, in words (a card's name).
        QString words;
    };

    void append(const QString& text, std::optional<Style> style = std::nullopt)
    {
        spans.append(Span{text, std::move(style), false, 0, {}});
    }
    void appendImage(const QString& imageName, double height, const QString& words = {})
    {
        spans.append(Span{imageName, {}, true, height, words});
    }

    // The text spans joined, pictures left out.
    QString plainText() const
    {
        QString text;
        for (const Span& span : spans) {
            if (!span.isImage)
                text += span.text;
        }
        return text;
    }

    // The text as a screen reader reads it: each picture by its words,
    // set off by spaces.
    QString readerText() const
    {
        QString text;
        for (const Span& span : spans) {
            if (!span.isImage) {
                text += span.text;
                continue;
            }
            if (span.words.isEmpty())
                continue;
            if (!text.isEmpty() && !text.back().isSpace())
                text += u' ';
            text += span.words;
        }
        return text;
    }

    QList<Span> spans;
};

} // namespace tessaly

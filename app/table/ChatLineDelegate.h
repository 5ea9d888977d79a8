#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace varnel {

struct ChatLine;
class ChatLinesModel;

// Paints the rows of the chat panel: the sender and ": " in the bold font in
// the sender's colour, then the text in the regular font (a dealer line in
// its own colours, with its small cards), wrapped within the row. A row is as
// high as its text needs, and never lower than the dealer rows' 24 points.
// Each row is laid out once: when the list measures it, and that layout is
// drawn into a picture its list keeps (ChatLinesModel::rowPicture), which
// every later paint of the row copies.
class ChatLineDelegate {
public:
    static constexpr int dealerRowHeight = 24;

    ChatLineDelegate();
    ~ChatLineDelegate();
    ChatLineDelegate(const ChatLineDelegate&) = delete;
    ChatLineDelegate& operator=(const ChatLineDelegate&) = delete;

    // The text size and the width the rows are laid out in.
    // A new size, or the same with the skin's fonts looked up again, draws
    // the rows again.
    void setTextSize(qreal size);
    qreal textSize() const { return textSize_; }

    // The row's text laid out for a width, sender in senderColor: the
    // sender in bold, the text in regular.
    static std::unique_ptr<QTextDocument> document(const ChatLine& line, const QColor& senderColor, const QFont& bold,
                                                   const QFont& regular, qreal width, qreal devicePixelRatio);
    static std::unique_ptr<QTextDocument> document(const ChatLine& line, const QColor& senderColor, qreal textSize,
                                                   qreal width, qreal devicePixelRatio);
    static int rowHeight(const ChatLine& line, const QFont& bold, const QFont& regular, int lineWidth);
    static int rowHeight(const ChatLine& line, qreal textSize, int lineWidth);

    // A row's text laid out for a width: a row of text alone as one text
    // layout, laid out as a document lays out its one paragraph (the same
    // breaks, line heights, alignment and formats, and the same pixels) at a
    // fraction of the cost; a row with pictures (a dealer line's cards) as
    // the document itself.
    class RowText {
    public:
        RowText(const ChatLine& line, const QColor& senderColor, const QFont& bold, const QFont& regular, qreal width,
                qreal devicePixelRatio);
        // The text's height, as the document measures it.
        qreal height() const { return height_; }
        // Draws it from the painter's origin.
        void draw(QPainter& painter) const;
        // Laid out as a document (the row has pictures).
        bool isDocument() const { return document_ != nullptr; }

    private:
        std::unique_ptr<QTextDocument> document_;
        std::unique_ptr<QTextLayout> layout_;
        qreal height_ = 0;
    };

    // The row as its picture shows it: the background, and the text at its
    // place in the row.
    static QPixmap picture(const QTextDocument& text, QSize size, qreal devicePixelRatio, const QColor& background);
    static QPixmap picture(const RowText& text, QSize size, qreal devicePixelRatio, const QColor& background);

    // The row of the model drawn in its place, on the list's background;
    // view is the size of the list's rows in view, which bounds the
    // pictures kept.
    void paint(QPainter& painter, const ChatLinesModel& model, int row, const QRect& place, QSize view,
               const QColor& background) const;
    // The row's height laid out in width, for a screen of that pixel ratio.
    int rowHeight(const ChatLinesModel& model, int row, int width, qreal devicePixelRatio) const;

    // For tests: the rows' texts laid out so far.
    int layouts() const { return layouts_; }

private:
    // A row's text laid out when its height was measured, for its first
    // paint: what it was laid out for, which that paint must match.
    struct Measured {
        std::shared_ptr<const RowText> text;
        QRgb sender;
        qreal devicePixelRatio;
        int width;
        int style;
    };
    std::shared_ptr<const RowText> layOut(const ChatLine& line, const QColor& sender, int lineWidth,
                                          qreal devicePixelRatio) const;
    // All a row's text is laid out from, and drawn from with the look: rows
    // alike (a player's "checked." hand after hand, the separator, the end
    // of each hand) are laid out and drawn once while they keep coming.
    QString alikeKey(const ChatLine& line, QRgb sender, int width, qreal devicePixelRatio) const;
    struct Alike {
        std::shared_ptr<const RowText> text;
        int height;
    };

    qreal textSize_ = 13;
    // The fonts of textSize_, looked up once per size.
    QFont bold_;
    QFont regular_;
    int style_ = 0;
    mutable int layouts_ = 0;
    // By line serial. A new line is measured as the list follows it and
    // painted right after; the rows a whole new list measures at once are
    // painted only as far as they are in view.
    mutable QCache<quint64, Measured> measured_{24};
    // By alikeKey, the latest rows' texts; and their pictures by alikeKey and
    // look, within a few rows' worth.
    mutable QCache<QString, Alike> alike_{48};
    mutable QCache<QString, QPixmap> alikePictures_{256};
};

} // namespace varnel

/*
 * Turns chat lines into row heights and row pictures. RowText lays a line out with a QTextLayout,
 * or with a QTextDocument when it holds card pictures, and draws it from that same layout.
 * Measuring a model's row leaves its layout in measured_ under the row's serial, where paint picks
 * it up if it still fits. alike_ and alikePictures_ are keyed by content, so that equal lines
 * share one layout and one picture. A new text size empties these three caches and raises style_,
 * which is part of their checks and keys.
 */
#include "app/table/ChatLineDelegate.h"

#include "app/table/CardPainter.h"
#include "app/table/ChatLinesModel.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/ServerText.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace varnel {

namespace {

// The label's place in its row: 1.4 below the top, 2 in from the left, 4 in
// from the right.
constexpr qreal topInset = 1.4;
constexpr qreal leftInset = 2;
constexpr qreal rightInset = 4;
// Measured text plus this is the row.
constexpr int rowPadding = 6;

qreal textWidth(int lineWidth)
{
    // A row 200 wide leaves 194 for the text; the floor of 1 keeps the width positive in rows of 6
    // or less.
    return qMax<qreal>(1, lineWidth - leftInset - rightInset);
}

int heightOf(const ChatLineDelegate::RowText& text, const ChatLine& line)
{
    // A text 30.2 high makes a row of 37, and a dealer's line is raised to dealerRowHeight if it
    // comes out lower.
    const int measured = int(std::ceil(text.height())) + rowPadding;
    return line.isDealerLine ? qMax(ChatLineDelegate::dealerRowHeight, measured) : measured;
}

bool hasPictures(const ChatLine& line)
{
    return std::any_of(line.text.spans.cbegin(), line.text.spans.cend(),
                       [](const tessaly::StyledText::Span& span) { return span.isImage; });
}

// The paragraph's direction as a document reads it: that of its first
// strong character, isolated or not; left to right without one.
Qt::LayoutDirection paragraphDirection(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A character beyond 16 bits is stored as two units, and its direction can only be looked
        // up from the joined code. The extra step skips the second half.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirL: return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL: return Qt::RightToLeft;
        // Digits, spaces, punctuation and isolates decide nothing: in "12: " before a Hebrew word,
        // the first Hebrew letter makes the paragraph right to left.
        default: break;
        }
    }
    return Qt::LeftToRight;
}

} // namespace

// Fills either document_ or layout_, not both, and draw tells them apart by document_. The height
// is fixed here for the given width, so another width needs a new RowText.
ChatLineDelegate::RowText::RowText(const ChatLine& line, const QColor& senderColor, const QFont& bold,
                                   const QFont& regular, qreal width, qreal devicePixelRatio)
{
    if (hasPictures(line)) {
        document_ = document(line, senderColor, bold, regular, width, devicePixelRatio);
        // Shaped once: the layout keeps its glyphs from its measuring to its
        // drawing (it is laid out first when measured).
        for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        height_ = document_->documentLayout()->documentSize().height();
        return;
    }
    // The runs as the document's cursor inserts them: the sender and ": "
    // in bold in the sender's colour, then each span in regular.
    QString text;
    QList<QTextLayout::FormatRange> formats;
    const auto add = [&](const QString& run, const QFont& font, const QColor& colour) {
        if (run.isEmpty())
            return;
        QTextLayout::FormatRange range;
        // The start is the length so far, so it must be read before the run is appended: after a
        // sender run of 7 characters, "hi" gets start 7 and length 2.
        range.start = int(text.size());
        range.length = int(run.size());
        range.format.setFont(font);
        range.format.setForeground(colour);
        formats.append(range);
        text += run;
    };
    if (!line.sender.isEmpty())
        add(tessaly::isolatedServerText(line.sender) + QStringLiteral(": "), bold, senderColor);
    for (const tessaly::StyledText::Span& span : line.text.spans)
        add(span.text, regular, span.style ? span.style->color : QColor(Qt::white));
    layout_ = std::make_unique<QTextLayout>(text, bold);
    // As the document lays its paragraph out: wrapped at words, or anywhere
    // in a word longer than the line; a right-to-left one to the right.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const Qt::LayoutDirection direction = paragraphDirection(text);
    option.setTextDirection(direction);
    // AlignAbsolute keeps Qt from swapping left and right in a right-to-left paragraph, which
    // would undo the choice made here.
    option.setAlignment(Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    layout_->setTextOption(option);
    layout_->setFormats(formats);
    // Shaped once, from its measuring to its drawing.
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout_->createLine(); row.isValid(); row = layout_->createLine()) {
        row.setLineWidth(width);
        // Set before the height is read, so that the leading counts in the step to the next row.
        row.setLeadingIncluded(true);
        row.setPosition(QPointF(0, y));
        // Three rows of 15.5 are placed at 0, 15.5 and 31, and y ends at 46.5, the height of the
        // whole text.
        y += row.height();
    }
    layout_->endLayout();
    height_ = y;
}

// Draws at the painter's origin; rowPicture has moved that to the label's place in the row
// beforehand.
void ChatLineDelegate::RowText::draw(QPainter& painter) const
{
    if (document_) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::white);
        document_->documentLayout()->draw(&painter, context);
        return;
    }
    painter.setPen(Qt::white);
    layout_->draw(&painter, QPointF());
}

ChatLineDelegate::ChatLineDelegate()
{
    // Passing the initial size through the setter is what loads the two fonts.
    setTextSize(textSize_);
}

ChatLineDelegate::~ChatLineDelegate() = default;

void ChatLineDelegate::setTextSize(qreal size)
{
    textSize_ = size;
    // The number goes into the alike keys, each Measured and the look handed to the model, so
    // anything made under the earlier size can be told apart.
    ++style_;
    measured_.clear();
    alike_.clear();
    alikePictures_.clear();
    bold_ = tessaly::Fonts::customBoldFont(size);
    regular_ = tessaly::Fonts::customFont(size);
}

std::unique_ptr<QTextDocument> ChatLineDelegate::document(const ChatLine& line, const QColor& senderColor,
                                                          qreal textSize, qreal width, qreal devicePixelRatio)
{
    return document(line, senderColor, tessaly::Fonts::customBoldFont(textSize), tessaly::Fonts::customFont(textSize),
                    width, devicePixelRatio);
}

std::unique_ptr<QTextDocument> ChatLineDelegate::document(const ChatLine& line, const QColor& senderColor,
                                                          const QFont& bold, const QFont& regular, qreal width,
                                                          qreal devicePixelRatio)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(bold);
    QTextOption wrapping = doc->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(wrapping);
    doc->setTextWidth(width);
    // Everything goes in through the cursor as text, never as markup: a
    // player's "<b>" stays those three characters.
    QTextCursor cursor(doc.get());
    if (!line.sender.isEmpty()) {
        QTextCharFormat name;
        name.setFont(bold);
        name.setForeground(senderColor);
        cursor.insertText(tessaly::isolatedServerText(line.sender) + QStringLiteral(": "), name);
    }
    for (const tessaly::StyledText::Span& span : line.text.spans) {
        // For a picture span the text is the image's name. The box is four times as wide as high,
        // 56 by 14 for a height of 14, so that a card is limited by its height and not its width.
        if (span.isImage) {
            // The picture fitted to the line's card height, its proportions kept.
            const QPixmap card = CardPainter::picture(span.text, QSizeF(span.imageHeight * 4, span.imageHeight),
                                                      devicePixelRatio);
            // A picture the skin lacks is left out, and the rest of the line closes up.
            if (card.isNull())
                continue;
            const QUrl url(QStringLiteral("card:") + span.text);
            // The document finds the picture by this address, so the image format below must carry
            // the same string as its name.
            doc->addResource(QTextDocument::ImageResource, url, card);
            QTextImageFormat picture;
            picture.setName(url.toString());
            // Sizes in points, not pixels: a picture of 40 by 56 pixels at ratio 2 takes 20 by 28
            // in the line.
            picture.setWidth(card.deviceIndependentSize().width());
            picture.setHeight(card.deviceIndependentSize().height());
            picture.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cursor.insertImage(picture);
            continue;
        }
        QTextCharFormat format;
        format.setFont(regular);
        format.setForeground(span.style ? span.style->color : QColor(Qt::white));
        cursor.insertText(span.text, format);
    }
    return doc;
}

int ChatLineDelegate::rowHeight(const ChatLine& line, qreal textSize, int lineWidth)
{
    return rowHeight(line, tessaly::Fonts::customBoldFont(textSize), tessaly::Fonts::customFont(textSize), lineWidth);
}

int ChatLineDelegate::rowHeight(const ChatLine& line, const QFont& bold, const QFont& regular, int lineWidth)
{
    // Only the height is wanted here, so the sender's colour is a mere filler.
    return heightOf(RowText(line, Qt::white, bold, regular, textWidth(lineWidth), 1.0), line);
}

namespace {

// The row's picture: opaque, on the list's own background, the text blended
// as it would be straight on the list, to the same pixels.
template <class Draw>
QPixmap rowPicture(QSize size, qreal devicePixelRatio, const QColor& background, Draw&& draw)
{
    // Made in device pixels and given its ratio before painting starts, so that drawing goes on in
    // points: a row of 200 by 24 at ratio 1.5 is 300 by 36 pixels.
    QPixmap picture((QSizeF(size) * devicePixelRatio).toSize());
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(background);
    QPainter painter(&picture);
    painter.translate(leftInset, topInset);
    // Set after the move, so it counts from the label's corner: in a row 200 wide it lets through
    // 2 to 196 and keeps the right inset free.
    painter.setClipRect(QRectF(0, 0, textWidth(size.width()), size.height()));
    draw(painter);
    return picture;
}

} // namespace

QPixmap ChatLineDelegate::picture(const QTextDocument& text, QSize size, qreal devicePixelRatio,
                                  const QColor& background)
{
    return rowPicture(size, devicePixelRatio, background, [&](QPainter& painter) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::white);
        text.documentLayout()->draw(&painter, context);
    });
}

QPixmap ChatLineDelegate::picture(const RowText& text, QSize size, qreal devicePixelRatio, const QColor& background)
{
    return rowPicture(size, devicePixelRatio, background, [&](QPainter& painter) { text.draw(painter); });
}

std::shared_ptr<const ChatLineDelegate::RowText> ChatLineDelegate::layOut(const ChatLine& line, const QColor& sender,
                                                                          int lineWidth, qreal devicePixelRatio) const
{
    ++layouts_;
    // Shared, because measured_ and alike_ may both hold the layout and either may drop it first.
    return std::make_shared<const RowText>(line, sender, bold_, regular_, textWidth(lineWidth), devicePixelRatio);
}

// The key gathers what decides a row's layout, colours and height. Sender "Ada" in ffff0000 with
// an unstyled "hi", no dealer line, at width 200, ratio 2 and style 1, gives the fields "Ada",
// "ffff0000", "hi" and "0 200 2 1".
QString ChatLineDelegate::alikeKey(const ChatLine& line, QRgb sender, int width, qreal devicePixelRatio) const
{
    // Fields apart by a character no text of a line holds.
    constexpr QChar apart(0x1F);
    QString key = line.sender;
    key += apart;
    key += QString::number(sender, 16);
    for (const tessaly::StyledText::Span& span : line.text.spans) {
        key += apart;
        // The height is part of the key because the same card at another height makes another row.
        key += span.isImage ? QStringLiteral("img ") + QString::number(span.imageHeight) + u' ' : QString();
        if (span.style)
            key += QString::number(span.style->color.rgba(), 16) + u' ';
        key += span.text;
    }
    key += apart;
    // The same words make a different height as a dealer's line, since heightOf raises only those.
    key += QString::number(line.isDealerLine);
    key += u' ';
    key += QString::number(width);
    key += u' ';
    key += QString::number(devicePixelRatio);
    key += u' ';
    key += QString::number(style_);
    return key;
}

// The callback given to the model tries the cheapest source first: the picture of an equal line,
// then the layout kept from measuring, and only then a new layout.
void ChatLineDelegate::paint(QPainter& painter, const ChatLinesModel& model, int row, const QRect& place, QSize view,
                             const QColor& background) const
{
    const ChatLine* line = model.lineAt(row);
    if (!line || place.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QColor sender = model.senderColor(*line);
    const int width = place.width();
    const ChatRowLook look{width, dpr, textSize_, style_, background.rgba(), QGuiApplication::layoutDirection()};
    // The rows in view and as many again: the list scrolls back a little
    // without drawing, and the pictures never outgrow a couple of screens
    // of the panel however many lines it holds.
    const int budgetKiB = int(2 * view.width() * (view.height() + place.height()) * dpr * dpr * 4 / 1024);
    const quint64 serial = model.serialAt(row);
    const QPixmap picture = model.rowPicture(
        row, look, sender.rgba(), place.height(), budgetKiB, [&](const ChatLine& shown) {
            // Row height, background and direction are added for the picture only: the layout does
            // not depend on them, but the finished pixels may.
            const QString key = alikeKey(shown, sender.rgba(), width, dpr) + u' ' + QString::number(place.height()) +
                                u' ' + QString::number(look.background, 16) + u' ' + QString::number(int(look.direction));
            if (const QPixmap* same = alikePictures_.object(key))
                return *same;
            // take hands the layout over and removes it from the cache, so it serves one paint,
            // and one that no longer fits is dropped as well. The text itself lives on while
            // alike_ shares it.
            const std::unique_ptr<Measured> measured(measured_.take(serial));
            // A layout is usable only for the values it was made with: one measured at width 200
            // has its line breaks in the wrong places for a row now 180 wide.
            const bool fits = measured && measured->sender == sender.rgba() && measured->devicePixelRatio == dpr &&
                              measured->width == width && measured->style == style_;
            const std::shared_ptr<const RowText> text = fits ? measured->text : layOut(shown, sender, width, dpr);
            const QPixmap drawn = ChatLineDelegate::picture(*text, place.size(), dpr, background);
            // Half the budget goes to these pictures: a view of 300 by 400 with a row 20 high at
            // ratio 2 gives 3937 KiB, so 1968 here.
            alikePictures_.setMaxCost(qMax(1, budgetKiB / 2));
            // The cache owns this copy and deletes it at once if it costs more than the limit, so
            // drawn is returned rather than read back.
            alikePictures_.insert(key, new QPixmap(drawn), ChatLinesModel::costKiB(drawn));
            return drawn;
        });
    painter.drawPixmap(place.topLeft(), picture);
}

int ChatLineDelegate::rowHeight(const ChatLinesModel& model, int row, int width, qreal devicePixelRatio) const
{
    return model.rowHeight(row, width, textSize_, [&](const ChatLine& line) {
        // Laid out as it will be painted, so that its paint need not lay it
        // out again.
        const QColor sender = model.senderColor(line);
        const QString key = alikeKey(line, sender.rgba(), width, devicePixelRatio);
        const Alike* same = alike_.object(key);
        if (!same) {
            const std::shared_ptr<const RowText> text = layOut(line, sender, width, devicePixelRatio);
            same = new Alike{text, heightOf(*text, line)};
            // The cache takes ownership and needs a pointer it can delete, hence the cast. The
            // entry must stay alive until its height is returned below.
            alike_.insert(key, const_cast<Alike*>(same));
        }
        // Done for a line found in alike_ too, so that paint finds a layout under this row's own
        // serial even when an equal line was measured before it.
        measured_.insert(model.serialAt(row), new Measured{same->text, sender.rgba(), devicePixelRatio, width, style_});
        return same->height;
    });
}

} // namespace varnel

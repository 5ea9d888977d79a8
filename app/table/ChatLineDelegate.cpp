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
    return qMax<qreal>(1, lineWidth - leftInset - rightInset);
}

int heightOf(const QTextDocument& text, const ChatLine& line)
{
    const int measured = int(std::ceil(text.documentLayout()->documentSize().height())) + rowPadding;
    return line.isDealerLine ? qMax(ChatLineDelegate::dealerRowHeight, measured) : measured;
}

} // namespace

ChatLineDelegate::ChatLineDelegate()
{
    setTextSize(textSize_);
}

ChatLineDelegate::~ChatLineDelegate() = default;

void ChatLineDelegate::setTextSize(qreal size)
{
    textSize_ = size;
    ++style_;
    measured_.clear();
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
        if (span.isImage) {
            // The picture fitted to the line's card height, its proportions kept.
            const QPixmap card = CardPainter::picture(span.text, QSizeF(span.imageHeight * 4, span.imageHeight),
                                                      devicePixelRatio);
            if (card.isNull())
                continue;
            const QUrl url(QStringLiteral("card:") + span.text);
            doc->addResource(QTextDocument::ImageResource, url, card);
            QTextImageFormat picture;
            picture.setName(url.toString());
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
    return heightOf(*document(line, Qt::white, bold, regular, textWidth(lineWidth), 1.0), line);
}

QPixmap ChatLineDelegate::picture(const QTextDocument& text, QSize size, qreal devicePixelRatio,
                                  const QColor& background)
{
    QPixmap picture((QSizeF(size) * devicePixelRatio).toSize());
    picture.setDevicePixelRatio(devicePixelRatio);
    // Opaque, on the list's own background: the text is blended as it
    // would be straight on the list, to the same pixels.
    picture.fill(background);
    QPainter painter(&picture);
    painter.translate(leftInset, topInset);
    painter.setClipRect(QRectF(0, 0, textWidth(size.width()), size.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::white);
    text.documentLayout()->draw(&painter, context);
    return picture;
}

std::unique_ptr<QTextDocument> ChatLineDelegate::layOut(const ChatLine& line, const QColor& sender, int lineWidth,
                                                        qreal devicePixelRatio) const
{
    ++layouts_;
    auto text = document(line, sender, bold_, regular_, textWidth(lineWidth), devicePixelRatio);
    // Shaped once: the layout keeps its glyphs from its measuring to its
    // drawing (it is laid out first when measured, as nothing asked for
    // its layout yet).
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    return text;
}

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
            const std::unique_ptr<Measured> measured(measured_.take(serial));
            const bool fits = measured && measured->sender == sender.rgba() && measured->devicePixelRatio == dpr &&
                              measured->width == width && measured->style == style_;
            const auto text = fits ? std::move(measured->text) : layOut(shown, sender, width, dpr);
            return ChatLineDelegate::picture(*text, place.size(), dpr, background);
        });
    painter.drawPixmap(place.topLeft(), picture);
}

int ChatLineDelegate::rowHeight(const ChatLinesModel& model, int row, int width, qreal devicePixelRatio) const
{
    return model.rowHeight(row, width, textSize_, [&](const ChatLine& line) {
        // Laid out as it will be painted, so that its paint need not lay it
        // out again.
        const QColor sender = model.senderColor(line);
        auto text = layOut(line, sender, width, devicePixelRatio);
        const int height = heightOf(*text, line);
        measured_.insert(model.serialAt(row), new Measured{std::move(text), sender.rgba(), devicePixelRatio, width, style_});
        return height;
    });
}

} // namespace varnel

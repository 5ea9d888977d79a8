#include "app/table/ChatLineDelegate.h"

#include "app/table/CardPainter.h"
#include "app/table/ChatLinesModel.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/ServerText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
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

} // namespace

ChatLineDelegate::ChatLineDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    setTextSize(textSize_);
}

void ChatLineDelegate::setTextSize(qreal size)
{
    textSize_ = size;
    painted_.clear();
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
    const auto doc = document(line, Qt::white, bold, regular, textWidth(lineWidth), 1.0);
    const int measured = int(std::ceil(doc->documentLayout()->documentSize().height())) + rowPadding;
    return line.isDealerLine ? qMax(dealerRowHeight, measured) : measured;
}

void ChatLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ChatLinesModel*>(index.model());
    const ChatLine* line = model ? model->lineAt(index.row()) : nullptr;
    if (!line)
        return;
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QColor sender = model->senderColor(*line);
    QString key = QStringLiteral("%1|%2|%3@%4|").arg(sender.rgba()).arg(option.rect.width()).arg(textSize_).arg(dpr);
    key += line->sender;
    for (const tessaly::StyledText::Span& span : line->text.spans) {
        key += QStringLiteral("|%1%2:").arg(span.style ? span.style->color.rgba() : 0).arg(span.isImage ? span.imageHeight : -1);
        key += span.text;
    }
    QTextDocument* doc = painted_.object(key);
    if (!doc) {
        doc = document(*line, sender, bold_, regular_, textWidth(option.rect.width()), dpr).release();
        // Kept shaped: otherwise every paint shapes the row's text again.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        doc->markContentsDirty(0, doc->characterCount());
        painted_.insert(key, doc);
    }
    painter->save();
    painter->translate(option.rect.topLeft() + QPointF(leftInset, topInset));
    painter->setClipRect(QRectF(0, 0, textWidth(option.rect.width()), option.rect.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::white);
    doc->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize ChatLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ChatLinesModel*>(index.model());
    const int width = lineWidth_ > 0 ? lineWidth_ : option.rect.width();
    if (!model)
        return QSize(width, dealerRowHeight);
    return QSize(width, model->rowHeight(index.row(), width, textSize_, [this, width](const ChatLine& line) {
                     return rowHeight(line, bold_, regular_, width);
                 }));
}

} // namespace varnel

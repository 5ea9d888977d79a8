#include "app/table/ChatBubble.h"

#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace varnel {

ChatBubble::ChatBubble()
{
    setZ(SurfaceLayer::bubbles);
    setVisible(false);
}

QFont ChatBubble::messageFont() { return tessaly::Fonts::customBoldFont(11); }

QSizeF ChatBubble::sizeFor(const QString& message)
{
    const QFontMetricsF metrics(messageFont());
    const QRectF measured = metrics.boundingRect(QRectF(0, 0, lineWidth, 1e6), wrapping(message), message);
    return {std::min(measured.width(), lineWidth) + 37, std::min(measured.height(), maxLines * metrics.lineSpacing()) + 24};
}

int ChatBubble::wrapping(const QString& message)
{
    // A word wider than the line (a long one-word message) breaks anywhere
    // rather than run out of the bubble.
    const QRectF words = QFontMetricsF(messageFont()).boundingRect(QRectF(0, 0, lineWidth, 1e6), Qt::TextWordWrap, message);
    return words.width() > lineWidth ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
}

void ChatBubble::setMessage(const QString& message, qint64 speakerID, const QString& speaker)
{
    lastMessage_ = tessaly::isolatedServerLine(message);
    words_ = Words{message, speakerID, speaker};
    localize();
    setVisible(true);
    changed();
}

void ChatBubble::localize()
{
    if (!words_)
        return;
    const QString words = tessaly::plainServerLine(words_->message);
    setAccessibleName(words_->speaker.isEmpty()
                          ? words
                          : tessaly::LocalizationKeys::readerSays().arg(tessaly::plainServerText(words_->speaker), words));
}

void ChatBubble::clearMessage()
{
    lastMessage_.reset();
    words_.reset();
    setAccessibleName(QString());
    setVisible(false);
}

void ChatBubble::paint(QPainter& painter) const
{
    if (!lastMessage_)
        return;
    // Drawn in the bubble's own coordinates.
    const QRectF bubble(QPointF(), rect().size());
    painter.translate(rect().topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(bubble, 14, 14);
    painter.setPen(Qt::black);
    painter.setFont(messageFont());
    // The text sits 6 above the middle, 15 in from the left and 13 from the
    // right: the bubble's tail side is the lower one.
    const QRectF text = bubble.adjusted(15, 0, -13, -12);
    // Past its lines the message is cut at the bubble's bottom, and marks
    // stacked above or below a letter stay inside.
    const QRectF all = painter.fontMetrics().boundingRect(text.toAlignedRect(), wrapping(*lastMessage_), *lastMessage_);
    const Qt::Alignment vertical = all.height() > text.height() ? Qt::AlignTop : Qt::AlignVCenter;
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignHCenter | vertical | wrapping(*lastMessage_), *lastMessage_);
}

} // namespace varnel

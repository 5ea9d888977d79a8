#include "app/table/ChatBubble.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/ServerText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace varnel {

ChatBubble::ChatBubble(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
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

void ChatBubble::setMessage(const QString& message)
{
    lastMessage_ = tessaly::isolatedServerText(message);
    setAccessibleName(tessaly::plainServerText(message));
    show();
    update();
}

void ChatBubble::clearMessage()
{
    lastMessage_.reset();
    setAccessibleName(QString());
    hide();
}

void ChatBubble::paintEvent(QPaintEvent*)
{
    if (!lastMessage_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    painter.setPen(Qt::black);
    painter.setFont(messageFont());
    // The text sits 6 above the middle, 15 in from the left and 13 from the
    // right: the bubble's tail side is the lower one.
    const QRectF text = QRectF(rect()).adjusted(15, 0, -13, -12);
    // Past its lines the message is cut at the bubble's bottom, and marks
    // stacked above or below a letter stay inside.
    const QRectF all = painter.fontMetrics().boundingRect(text.toAlignedRect(), wrapping(*lastMessage_), *lastMessage_);
    const Qt::Alignment vertical = all.height() > text.height() ? Qt::AlignTop : Qt::AlignVCenter;
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignHCenter | vertical | wrapping(*lastMessage_), *lastMessage_);
}

} // namespace varnel

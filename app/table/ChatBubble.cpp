#include "app/table/ChatBubble.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/ServerText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace varnel {

ChatBubble::ChatBubble(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QFont ChatBubble::messageFont() { return tessaly::Fonts::customBoldFont(11); }

QSizeF ChatBubble::sizeFor(const QString& message)
{
    const QRectF measured = QFontMetricsF(messageFont()).boundingRect(QRectF(0, 0, lineWidth, 1000),
                                                                       Qt::TextWordWrap, message);
    return {measured.width() + 37, measured.height() + 24};
}

void ChatBubble::setMessage(const QString& message)
{
    lastMessage_ = tessaly::isolatedServerText(message);
    setAccessibleName(*lastMessage_);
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
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, *lastMessage_);
}

} // namespace varnel

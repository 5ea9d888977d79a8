/*
 * Keeps one chat message in a rounded white bubble until its time is up, then fades it out as a
 * picture. setMessage stores the words and starts the expiry timer, whose end calls fadeOut. That
 * renders the bubble once into fading_ and animates opacity_ down, and the animation's finish
 * calls clearMessage. paint chooses between live text and picture by whether fading_ is null.
 * lastMessage_ holds the message as drawn and words_ the message as given; they are set and
 * dropped together.
 */
#include "app/table/ChatBubble.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace varnel {

ChatBubble::ChatBubble() : fade_(std::make_unique<QObject>())
{
    setZ(SurfaceLayer::bubbles);
    setVisible(false);
}

ChatBubble::~ChatBubble() = default;

QFont ChatBubble::messageFont() { return tessaly::Fonts::customBoldFont(11); }

QSizeF ChatBubble::sizeFor(const QString& message)
{
    const QFontMetricsF metrics(messageFont());
    const QRectF measured = metrics.boundingRect(QRectF(0, 0, lineWidth, 1e6), wrapping(message), message);
    // A text 100 wide and 13 high gives a bubble of 137 by 37. drawBubble takes 28 off the width
    // and 12 off the height, so the text gets 109 by 25, a little more than it measured.
    return {std::min(measured.width(), lineWidth) + 37, std::min(measured.height(), maxLines * metrics.lineSpacing()) + 24};
}

int ChatBubble::wrapping(const QString& message)
{
    // A word wider than the line (a long one-word message) breaks anywhere
    // rather than run out of the bubble.
    const QRectF words = QFontMetricsF(messageFont()).boundingRect(QRectF(0, 0, lineWidth, 1e6), Qt::TextWordWrap, message);
    return words.width() > lineWidth ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
}

void ChatBubble::setMessage(const QString& message, qint64 speakerID, const QString& speaker,
                            std::optional<qint64> saidAt)
{
    tessaly::Scheduler& clock = tessaly::Engine::current().scheduler();
    const qint64 now = clock.elapsedMs();
    const qint64 said = saidAt.value_or(now);
    // Words said at 10000 and shown again at 15000 have 3000 ms left; from 18000 on they have
    // none, and whatever the bubble was showing is cleared too.
    const qint64 left = said + shownMs - now;
    // A fade of the previous message must end first, or paint would go on drawing its picture in
    // place of the new words.
    stopFade();
    if (left <= 0) {
        clearMessage();
        return;
    }
    lastMessage_ = tessaly::isolatedServerLine(message);
    words_ = Words{message, speakerID, speaker, said};
    localize();
    setVisible(true);
    changed();
    if (!expiry_)
        expiry_ = clock.createTimer();
    expiry_->start(int(left), false, [this] { fadeOut(); });
}

void ChatBubble::localize()
{
    if (!words_)
        return;
    // Built from words_, which keeps the message and speaker as given, so a change of language can
    // make the name again.
    const QString words = tessaly::plainServerLine(words_->message);
    setAccessibleName(words_->speaker.isEmpty()
                          ? words
                          : tessaly::LocalizationKeys::readerSays().arg(tessaly::plainServerText(words_->speaker), words));
}

void ChatBubble::clearMessage()
{
    stopFade();
    if (expiry_)
        expiry_->stop();
    lastMessage_.reset();
    words_.reset();
    setAccessibleName(QString());
    setVisible(false);
}

void ChatBubble::stopFade()
{
    // fadeOut makes its animations children of fade_, so a running one is found here without a
    // pointer to it being kept.
    for (ClockAnimation* running : fade_->findChildren<ClockAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        running->stop();
    fading_ = QPixmap();
    if (opacity_ != 1) {
        opacity_ = 1;
        changed();
    }
}

void ChatBubble::fadeOut()
{
    // An empty bubble would give a null picture, which paint takes for no fade, so it is cleared
    // at once.
    if (!lastMessage_ || rect().isEmpty()) {
        clearMessage();
        return;
    }
    // Taken once: the fade draws this picture, never the text again.
    const qreal ratio = canvas() ? canvas()->devicePixelRatioF() : 1.0;
    fading_ = QPixmap((rect().size() * ratio).toSize());
    fading_.setDevicePixelRatio(ratio);
    fading_.fill(Qt::transparent);
    {
        QPainter picture(&fading_);
        drawBubble(picture, QRectF(QPointF(), rect().size()));
    }
    auto* fade = new ClockAnimation(
        fade_.get(),
        [this](const QVariant& value) {
            opacity_ = value.toDouble();
            changed();
        },
        1.0, 0.0, fadeMs, QEasingCurve::Linear);
    QObject::connect(fade, &ClockAnimation::finished, fade_.get(), [this] { clearMessage(); });
    fade->start();
}

void ChatBubble::paint(QPainter& painter) const
{
    if (!lastMessage_)
        return;
    if (!fading_.isNull()) {
        // Multiplied into the painter's own opacity, so that a surface drawn half transparent
        // keeps its effect on the bubble.
        painter.setOpacity(painter.opacity() * opacity_);
        painter.drawPixmap(rect().topLeft(), fading_);
        return;
    }
    // Drawn in the bubble's own coordinates.
    painter.translate(rect().topLeft());
    drawBubble(painter, QRectF(QPointF(), rect().size()));
}

void ChatBubble::drawBubble(QPainter& painter, const QRectF& bubble) const
{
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
    // Centred, a text too tall would lose its first lines as well as its last; from the top, only
    // the end is cut.
    const Qt::Alignment vertical = all.height() > text.height() ? Qt::AlignTop : Qt::AlignVCenter;
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignHCenter | vertical | wrapping(*lastMessage_), *lastMessage_);
}

} // namespace varnel

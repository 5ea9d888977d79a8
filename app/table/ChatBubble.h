#pragma once

#include "app/controls/PaintedItem.h"

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QSizeF>

#include <memory>
#include <optional>

namespace tessaly {
class Timer;
} // namespace tessaly

namespace varnel {

// The white bubble over a seat with the player's last table-chat message,
// painted by the table surface over everything else on it. It shows for
// shownMs from when the words were said, then fades out; the next message
// of the seat replaces it, and a new occupant of the seat other than the one
// who spoke clears it. Read out as whose words they are.
class ChatBubble : public PaintedItem {
public:
    static constexpr qreal lineWidth = 140;
    static constexpr int shownMs = 8000;
    static constexpr int fadeMs = 500;

    // Hidden until its first message.
    ChatBubble();
    ~ChatBubble() override;

    const std::optional<QString>& lastMessage() const { return lastMessage_; }
    // What was said, by whom (the name for screen readers) and when (the
    // engine's clock).
    struct Words {
        QString message;
        qint64 speakerID = 0;
        QString speaker;
        qint64 saidAt = 0;
    };
    // Words said now, or shown again (the seats drawn anew) with the time
    // they were said: their time runs from then, and words whose time is up
    // are not shown.
    void setMessage(const QString& message, qint64 speakerID, const QString& speaker,
                    std::optional<qint64> saidAt = std::nullopt);
    // The words shown, while there are any.
    const std::optional<Words>& words() const { return words_; }
    // Hides the bubble and forgets its message.
    void clearMessage();
    // 1 while shown whole, less as it fades out.
    qreal opacity() const { return opacity_; }
    // The bubble's size for a message: the text wrapped at 140, plus 37
    // across and 24 down.
    // A message longer than maxLines lines is cut there.
    static QSizeF sizeFor(const QString& message);
    static constexpr int maxLines = 4;
    static QFont messageFont();

    void paint(QPainter& painter) const override;
    // "Ada says: …" in the language chosen.
    void localize() override;

private:
    // Word wrap, or wrap anywhere for a message with a word wider than a line.
    static int wrapping(const QString& message);
    void drawBubble(QPainter& painter, const QRectF& bubble) const;
    // The bubble as it is now, one picture, faded out.
    void fadeOut();
    void stopFade();

    std::optional<QString> lastMessage_;
    std::optional<Words> words_;
    std::unique_ptr<tessaly::Timer> expiry_;
    // The fades' animations live as this object's children.
    std::unique_ptr<QObject> fade_;
    QPixmap fading_;
    qreal opacity_ = 1;
};

} // namespace varnel

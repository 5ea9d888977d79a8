#pragma once

#include "app/controls/PaintedItem.h"

#include <QFont>
#include <QSizeF>
#include <optional>

namespace varnel {

// The white bubble over a seat with the player's last table-chat message,
// painted by the table surface over everything else on it. It has no
// timer: the next message of the seat replaces it, and a new occupant of
// the seat other than the one who spoke clears it. Read out as whose words
// they are.
class ChatBubble : public PaintedItem {
public:
    static constexpr qreal lineWidth = 140;

    // Hidden until its first message.
    ChatBubble();

    const std::optional<QString>& lastMessage() const { return lastMessage_; }
    // What was said and by whom (the name for screen readers).
    struct Words {
        QString message;
        qint64 speakerID = 0;
        QString speaker;
    };
    void setMessage(const QString& message, qint64 speakerID, const QString& speaker);
    // The words shown, while there are any.
    const std::optional<Words>& words() const { return words_; }
    // Hides the bubble and forgets its message.
    void clearMessage();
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

    std::optional<QString> lastMessage_;
    std::optional<Words> words_;
};

} // namespace varnel

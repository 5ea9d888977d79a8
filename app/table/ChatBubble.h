#pragma once

#include "app/controls/BaseView.h"

#include <QFont>
#include <optional>

namespace varnel {

// The white bubble over a seat with the player's last table-chat message.
// It has no timer: the next message of the seat replaces it, and a new
// occupant of the seat clears it.
class ChatBubble : public BaseView {
    Q_OBJECT
public:
    static constexpr qreal lineWidth = 140;

    explicit ChatBubble(QWidget* parent = nullptr);

    const std::optional<QString>& lastMessage() const { return lastMessage_; }
    void setMessage(const QString& message);
    // Hides the bubble and forgets its message.
    void clearMessage();
    // The bubble's size for a message: the text wrapped at 140, plus 37
    // across and 24 down.
    // A message longer than maxLines lines is cut there.
    static QSizeF sizeFor(const QString& message);
    static constexpr int maxLines = 4;
    static QFont messageFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Word wrap, or wrap anywhere for a message with a word wider than a line.
    static int wrapping(const QString& message);

    std::optional<QString> lastMessage_;
};

} // namespace varnel

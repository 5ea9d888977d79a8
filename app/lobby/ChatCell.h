#pragma once

#include <QColor>
#include <QString>

namespace tessaly {
class Message;
}

namespace varnel {

// How a lobby chat row names its sender: a player's name and ": " in red
// over white text, or "Admin: " with the text in the admin colour for the
// operator's messages.
class ChatCell {
public:
    static constexpr int rowHeight = 22;

    struct Style {
        QString sender;
        QColor senderColor;
        QColor textColor;
    };

    static bool isPlayerMessage(const tessaly::Message& message);
    static Style style(const tessaly::Message& message);
    // "Admin" or the player's name, for the expanded rows.
    static QString senderName(const tessaly::Message& message);
};

} // namespace varnel

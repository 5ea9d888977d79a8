#pragma once

#include "engine/connection/PlayerData.h"
#include "engine/connection/StyledText.h"
#include "engine/foundation/JsonReader.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tessaly {

// One chat line as the client keeps it (table or lobby chat), with the forms
// the chat lists show.
class Message {
public:
    // The chat text with the places to underline (the links of an
    // administrator's message).
    struct AttributedText {
        struct Range {
            qsizetype start = 0;
            qsizetype length = 0;
            friend bool operator==(const Range&, const Range&) = default;
        };
        QString text;
        QList<Range> underlined;
        QColor underlineColor;
    };

    // One pushed Chat message.
    explicit Message(const JsonReader& json);
    explicit Message(qint64 id) : id_(id) {}

    std::optional<PlayerData> playerData;
    std::optional<QString> playerName;
    std::optional<qint64> playerID;
    std::optional<QString> text;
    // 0 for lobby chat.
    std::optional<qint64> tableID;
    // Fixed at construction.
    qint64 id() const { return id_; }
    // The message this one answers or deletes.
    qint64 referenceMessageID = 0;
    bool isDeletion = false;

    // Written by an administrator (player id 0).
    bool isAdmin() const { return playerData && playerData->id == 0; }
    AttributedText attributedText() const;
    bool isAdminLink() const;
    std::optional<QUrl> link() const;
    // "HH:mm" for a time in the past or less than a day ahead, otherwise
    // "MM/dd/yyyy, HH:mm", in the device's zone; "Invalid date" when the
    // server's date cannot be read.
    QString dateToShow() const;
    // When the server says the message was written; nothing when its date
    // cannot be read.
    std::optional<QDateTime> sentAt() const;
    // The name in red, a blank and the text in white (Arial, 14 points).
    StyledText textToShow() const;

private:
    qint64 id_ = 0;
    QString date_;
};

// Every link in the text, in the order they appear.
QList<QUrl> checkForUrls(const QString& text);

} // namespace tessaly

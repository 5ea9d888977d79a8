#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariantMap>

#include <optional>

namespace tessaly {

// One request text as it goes on the wire, and the same text as the send log
// shows it (passwords and uploaded images masked). Builders append the fixed
// parts of a template with raw() and every value through the typed appenders,
// so every text value passes the one quoting rule.
class RequestText {
public:
    RequestText() = default;
    explicit RequestText(QStringView start) { raw(start); }

    RequestText& raw(QStringView fixed);
    RequestText& number(qint64 value);
    // A text between single quotes, escaped by quote().
    RequestText& text(QStringView value);
    // As text(), masked in the log.
    RequestText& secret(QStringView value);
    // An uploaded image: base64 between single quotes, masked in the log.
    RequestText& image(const QByteArray& bytes);
    // A text the log shows differently (already safe for the wire).
    RequestText& masked(QStringView wire, QStringView logged);

    // A player's action in one hand of one table: it means nothing once the
    // hand has moved on, so it is never sent late.
    struct Hand {
        qint64 tableId;
        qint64 handNumber;
    };
    RequestText& forHand(qint64 tableId, qint64 handNumber)
    {
        hand_ = Hand{tableId, handNumber};
        return *this;
    }
    const std::optional<Hand>& hand() const { return hand_; }

    const QString& wire() const { return wire_; }
    const QString& logged() const { return logged_; }

    // A backslash before every backslash and single quote; line feed,
    // carriage return and tab as \n, \r and \t. The server reverses it.
    static QString quote(QStringView value);

    // A text between double quotes, with a backslash before every backslash
    // and double quote: the banking block travels as such a text, which the
    // server reads before it reads the block inside.
    static QString doubleQuote(QStringView value);

    // A key of a block: bare when it is a plain word (letters, digits, '_'),
    // otherwise between single quotes, escaped by quote().
    static QString key(QStringView value);

    // Standard base64 with a CR LF after every 64 characters but the last line.
    static QString base64Lines(const QByteArray& bytes);

    // A value of a lobby filter as the filter block writes it: integers in
    // decimal, texts bare, flags as true/false, lists and maps bracketed with
    // their elements in double-quoted form.
    static QString describe(const QVariant& value);

    // True when the whole text is a decimal integer within 64 bits, with an
    // optional sign.
    static bool isWholeNumber(QStringView value);

    static constexpr QStringView mask = u"***";

private:
    QString wire_;
    QString logged_;
    std::optional<Hand> hand_;
};

} // namespace tessaly

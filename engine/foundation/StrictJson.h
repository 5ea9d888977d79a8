#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Reads records that the server describes with a fixed schema (the payment
// gateways): a required key that is missing or of another kind fails the
// record, and the reason is kept for the log. Optional keys may be missing
// or null, but when present must have the right kind.
class StrictJson {
public:
    StrictJson(const QJsonValue& value, QString context);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    QString text(const QString& key);
    qint64 integer(const QString& key);
    bool flag(const QString& key);
    QJsonArray array(const QString& key);
    std::optional<QJsonArray> optionalArray(const QString& key);

    // A required or optional list of records, each through T::decode.
    template <class T>
    QList<T> records(const QString& key)
    {
        return decodeInto<T>(array(key)).value_or(QList<T>{});
    }
    template <class T>
    std::optional<QList<T>> optionalRecords(const QString& key)
    {
        const auto found = optionalArray(key);
        return found ? decodeInto<T>(*found) : std::nullopt;
    }

    // The record when every read succeeded; otherwise nothing, with the
    // reason in *error.
    template <class T>
    std::optional<T> result(T record, QString* error) const
    {
        if (ok())
            return record;
        if (error)
            *error = error_;
        return std::nullopt;
    }

    // Records the first failure only; later reads then answer defaults.
    void fail(const QString& reason);

    // Every element through T::decode; one failure fails the whole list.
    template <class T>
    static std::optional<QList<T>> decodeList(const QJsonArray& array, QString* error)
    {
        QList<T> decoded;
        decoded.reserve(array.size());
        for (const QJsonValue& element : array) {
            std::optional<T> item = T::decode(element, error);
            if (!item)
                return std::nullopt;
            decoded.append(std::move(*item));
        }
        return decoded;
    }

private:
    std::optional<QJsonValue> required(const QString& key);

    template <class T>
    std::optional<QList<T>> decodeInto(const QJsonArray& array)
    {
        if (!ok())
            return std::nullopt;
        QString inner;
        auto decoded = decodeList<T>(array, &inner);
        if (!decoded)
            fail(inner);
        return decoded;
    }

    QJsonObject object_;
    QString context_;
    QString error_;
};

} // namespace tessaly

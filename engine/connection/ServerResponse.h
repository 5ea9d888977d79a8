#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace tessaly {

// The outcome of one web-service call: success with the parsed body (an
// object or a list), or an error with a dictionary (the body, or one the
// client made up).
class ServerResponse {
public:
    static ServerResponse success(QJsonValue body) { return ServerResponse(true, std::move(body)); }
    static ServerResponse error(QJsonObject body) { return ServerResponse(false, std::move(body)); }

    bool isSuccess() const { return success_; }
    // The body of a success.
    const QJsonValue& successValue() const { return body_; }
    // The dictionary of an error (empty for a success).
    QJsonObject errorValue() const { return success_ ? QJsonObject() : body_.toObject(); }

private:
    ServerResponse(bool success, QJsonValue body) : success_(success), body_(std::move(body)) {}
    bool success_;
    QJsonValue body_;
};

} // namespace tessaly

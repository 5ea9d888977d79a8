#pragma once

#include "engine/connection/RequestMethod.h"
#include "engine/connection/ServerResponse.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessaly {

// A small client of the operator's web service: each call builds a request
// below the base address, sends it and hands the caller a ServerResponse on a
// later turn of the main event loop. Every call's completion runs exactly
// once, whatever the transfer or the server does.
class NetworkManager : public QObject {
public:
    using Parameters = std::optional<QMap<QString, QString>>;
    using Completion = std::function<void(const ServerResponse&)>;

    explicit NetworkManager(QString baseUrl, QObject* parent = nullptr);
    ~NetworkManager() override;

    QString baseUrl;
    // The marker of the web service's login address: an authorisation
    // refusal (401 to 403) of an address that holds it voids the saved
    // settings.
    QString oauthPath = QStringLiteral("api_login");

    void get(const QString& path, const Parameters& params, Completion completion);
    void post(const QString& path, const Parameters& params, Completion completion);
    void put(const QString& path, const Parameters& params, Completion completion);
    void deleteRequest(const QString& path, const Parameters& params, Completion completion);
    void send(RequestMethod method, const QString& path, const Parameters& params, Completion completion);

    // What a call of the address completes with, given the reply's HTTP
    // status (none when the transfer failed before one came) and its body.
    ServerResponse responseTo(std::optional<int> httpStatus, const QByteArray& bytes, const QString& address) const;

    // The path whose parameters travel as a JSON body instead of a query.
    static inline const QString receiptPath = QStringLiteral("gateway/ApplePay/");

private:
    void handleReply(QNetworkReply* reply, const QString& address, const Completion& completion);
    void complete(const Completion& completion, ServerResponse response);

    QNetworkAccessManager* network_;
};

} // namespace tessaly

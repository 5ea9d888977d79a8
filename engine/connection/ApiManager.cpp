#include "engine/connection/ApiManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Skin.h"

#include <QDebug>
#include <QJsonDocument>

namespace tessaly {

ApiManager::ApiManager(Engine&)
    : baseUrl_(Skin::shared().config().assetURL), network_(std::make_unique<NetworkManager>(baseUrl_))
{
}

ApiManager::~ApiManager() = default;

ApiManager& ApiManager::shared()
{
    return Engine::current().service<ApiManager>();
}

void ApiManager::submitReceiptData(const QMap<QString, QString>& parameters, std::function<void(bool)> success)
{
    network_->post(NetworkManager::receiptPath, parameters, [success = std::move(success)](const ServerResponse& response) {
        if (success)
            success(receiptAccepted(response));
    });
}

bool ApiManager::receiptAccepted(const ServerResponse& response)
{
    if (!response.isSuccess())
        return false;
    const QJsonValue body = response.successValue();
    qInfo().noquote() << "[Gateway Response]:"
                      << (body.isObject() ? QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact))
                                          : QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)));
    const QJsonValue flag = body.toObject().value(QStringLiteral("Success"));
    const bool isInteger = flag.isDouble() && flag.toDouble() == double(flag.toInteger());
    return isInteger ? flag.toInteger() != 0 : true;
}

} // namespace tessaly

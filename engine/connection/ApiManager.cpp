/*
 * Posts purchase receipts through its own NetworkManager and reduces each answer to one yes or no
 * for the caller's callback, by the rule in receiptAccepted.
 */
#include "engine/connection/ApiManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"

#include <QJsonDocument>

namespace tessaly {

// network_ is built from baseUrl_, so the header must keep declaring baseUrl_ first: members are
// initialised in declaration order.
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
    const QJsonValue flag = body.toObject().value(QStringLiteral("Success"));
    // A fraction fails this test, because toInteger() then yields 0. So 0 is refused and 1
    // accepted, while 1.5 or a text counts as no integer and is accepted.
    const bool isInteger = flag.isDouble() && flag.toDouble() == double(flag.toInteger());
    const bool accepted = isInteger ? flag.toInteger() != 0 : true;
    // The reply may carry the player's account data: the log keeps only its
    // size and what was made of it.
    if (logKept()) {
        // The size is that of the body written out again as compact JSON, not of the bytes
        // received; a body that is neither object nor array counts as "[]", 2 bytes.
        const qsizetype size = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact).size()
                                               : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact).size();
        debugPrintPretty(QStringLiteral("tessaly.ApiManager"),
                         QStringLiteral("[Gateway Response]: %1 bytes, receipt %2")
                             .arg(size)
                             .arg(accepted ? QStringLiteral("accepted") : QStringLiteral("refused")));
    }
    return accepted;
}

} // namespace tessaly

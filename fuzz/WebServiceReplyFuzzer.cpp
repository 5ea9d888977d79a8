// Replies of the operator's web service: the first two bytes of the input
// pick the HTTP status (or a transfer that failed before one came), the
// third the address asked for, the rest is the body. Whatever the server sends,
// the call completes with a success holding an object or a list, or an error
// holding an object, and the receipt reading gives an answer.
#include "engine/connection/ApiManager.h"
#include "engine/connection/NetworkManager.h"
#include "fuzz/FuzzSupport.h"

#include <QJsonDocument>

#include <array>
#include <optional>

using tessaly::ApiManager;
using tessaly::NetworkManager;
using tessaly::ServerResponse;
using tessaly::fuzz::FuzzEngine;
using tessaly::fuzz::propertyFailed;

namespace {

// Statuses the client tells apart, and whatever else the input makes.
std::optional<int> statusOf(uint8_t high, uint8_t low)
{
    static constexpr std::array<int, 8> known{200, 204, 299, 400, 401, 403, 404, 500};
    if (high == 0xff)
        return std::nullopt;
    if (high < 0x80)
        return known[low % known.size()];
    return int(quint16((high << 8) | low)) - 0x8000;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    FuzzEngine session;
    NetworkManager manager{QStringLiteral("http://127.0.0.1:9/")};
    const std::optional<int> status = statusOf(data[0], data[1]);
    const QString paths[] = {manager.oauthPath, NetworkManager::receiptPath, QStringLiteral("gifts")};
    const QString address = manager.baseUrl + paths[data[2] % 3];
    const QByteArray body = tessaly::fuzz::bytes(data + 3, size - 3);

    const ServerResponse response = manager.responseTo(status, body, address);
    const QJsonValue& value = response.successValue();
    if (response.isSuccess() && !value.isObject() && !value.isArray())
        propertyFailed("a success whose body is neither an object nor a list", body);
    if (!response.isSuccess() && !value.isObject())
        propertyFailed("an error whose body is no object", body);
    if (!response.isSuccess() && ApiManager::receiptAccepted(response))
        propertyFailed("a failed call read as an accepted receipt", body);
    (void)ApiManager::receiptAccepted(response);
    return 0;
}

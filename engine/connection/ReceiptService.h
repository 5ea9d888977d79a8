#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace tessaly {

// Where purchase receipts go: the operator's web service, which takes them
// as a JSON object at its path "gateway/ApplePay/". The web-service client
// installs itself with Engine::provide<ReceiptService>().
class ReceiptService {
public:
    static inline const QString path = QStringLiteral("gateway/ApplePay/");

    virtual ~ReceiptService() = default;
    virtual void submitReceiptData(const QMap<QString, QString>& parameters, std::function<void(bool)> success) = 0;
};

} // namespace tessaly

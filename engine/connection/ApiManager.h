#pragma once

#include "engine/connection/NetworkManager.h"
#include "engine/connection/ReceiptService.h"

#include <memory>

namespace tessaly {

class Engine;

// The engine's one entry to the operator's web service: purchase receipts.
// The application installs it as the engine's ReceiptService.
class ApiManager final : public ReceiptService {
public:
    // The base address is the skin's asset address, read once here.
    explicit ApiManager(Engine& engine);
    ~ApiManager() override;

    static ApiManager& shared();

    const QString& baseUrl() const { return baseUrl_; }

    // success gets false for an error; for a success the body's "Success"
    // integer compared with 0, or true when the body has no such integer.
    void submitReceiptData(const QMap<QString, QString>& parameters, std::function<void(bool)> success) override;
    // How a receipt submission's answer reads.
    static bool receiptAccepted(const ServerResponse& response);

private:
    QString baseUrl_;
    std::unique_ptr<NetworkManager> network_;
};

} // namespace tessaly

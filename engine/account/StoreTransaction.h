#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// One payment as the store's transaction queue reports it.
struct StoreTransaction {
    enum class State { purchasing, purchased, failed, restored, deferred, unknown };
    struct Error {
        // The store's code for a payment the player cancelled.
        static constexpr int paymentCancelled = 2;
        int code = 0;
        QString localizedDescription;
    };

    QString transactionIdentifier;
    State state = State::purchasing;
    // The package the payment is for.
    QString productIdentifier;
    // For a restored transaction: the package of the earlier purchase it
    // restores, when the store names it.
    std::optional<QString> originalProductIdentifier;
    std::optional<Error> error;
};

} // namespace tessaly

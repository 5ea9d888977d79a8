#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>

#include <optional>

namespace tessaly::testing {

// A throwaway self-signed certificate for 127.0.0.1, made by the openssl
// tool at run time so that no key lives in the tree. Nothing when the tool
// is missing or fails; tests that need it skip.
struct TestCertificate {
    QSslCertificate certificate;
    // A server's TLS settings with this certificate and its key.
    QSslConfiguration serverConfiguration;

    static std::optional<TestCertificate> make();
};

} // namespace tessaly::testing

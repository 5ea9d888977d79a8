#pragma once

#include <QObject>

namespace varnel {

class SettingView;

// Sends what the account's settings page asks for: the server's game
// preferences, a password change, the avatar, the identity document, a
// promotion code, the text-message verification and a self-exclusion. The
// page and its panels only report the player's acts; the settings
// controller makes this object and hands it the page.
class AccountRequests : public QObject {
    Q_OBJECT
public:
    explicit AccountRequests(QObject* parent = nullptr);

    void watch(SettingView& settings);
};

} // namespace varnel

#pragma once

// What the engine still keeps of a login, read from every manager it holds.
// A manager that keeps something of a login ends with it (LoginScoped) and
// says what it still keeps; any other manager must be one of those known to
// outlive a login. One made later that is neither shows up here by name, so
// a holder of login state nobody ends cannot slip in unnoticed.
#include "engine/foundation/Engine.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace tessaly::testing {

inline QString typeName(const std::type_index& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// The managers that hold nothing of a player's login: the wiring between the
// layers, the saved settings, the skin and its currencies and rates, texts,
// fonts, sounds, pictures, the transport and its reachability, the stateless
// routers, and what the application installs (dialogs, pictures, the
// platform's services).
inline const QSet<QString>& outlivingALogin()
{
    static const QSet<QString> names{
        // Engine
        QStringLiteral("tessaly::FoundationCallbacks"),
        QStringLiteral("tessaly::ConnectionCallbacks"),
        QStringLiteral("tessaly::AccountCallbacks"),
        QStringLiteral("tessaly::LobbyCallbacks"),
        QStringLiteral("tessaly::TableCallbacks"),
        QStringLiteral("tessaly::Fonts"),
        QStringLiteral("tessaly::Settings"),
        QStringLiteral("tessaly::Skin"),
        QStringLiteral("tessaly::Localization"),
        QStringLiteral("tessaly::NotificationCenter"),
        QStringLiteral("tessaly::SoundManager"),
        QStringLiteral("tessaly::GameSounds"),
        QStringLiteral("tessaly::Colors"),
        QStringLiteral("tessaly::CurrencyManager"),
        QStringLiteral("tessaly::ExchangeManager"),
        QStringLiteral("tessaly::ReachabilityManager"),
        QStringLiteral("tessaly::ApiManager"),
        QStringLiteral("tessaly::PokerProducts"),
        QStringLiteral("tessaly::Debug"),
        QStringLiteral("tessaly::FramesBehind"),
        QStringLiteral("tessaly::ReplyCoalescer"),
        QStringLiteral("tessaly::ResponseHandler"),
        QStringLiteral("tessaly::ErrorHandler"),
        QStringLiteral("tessaly::JumpToTableHandler"),
        QStringLiteral("tessaly::Filters"),
        QStringLiteral("tessaly::BannerManager"),
        // Installed by the application or a test
        QStringLiteral("tessaly::AlertPresenter"),
        QStringLiteral("tessaly::Keychain"),
        QStringLiteral("tessaly::LinkOpener"),
        QStringLiteral("tessaly::RandomSource"),
        QStringLiteral("tessaly::ReceiptService"),
        QStringLiteral("tessaly::AudioOutput"),
        QStringLiteral("tessaly::ImageStore"),
        QStringLiteral("tessaly::ResourceImageStore"),
        QStringLiteral("tessaly::WebSocketClientFactory"),
        QStringLiteral("tessaly::Store"),
        // Application
        QStringLiteral("varnel::SkinControllerDataSource"),
        QStringLiteral("varnel::PopupManager"),
        QStringLiteral("varnel::AnimationFrames"),
        QStringLiteral("varnel::DialogFactory"),
        QStringLiteral("varnel::ImageCache"),
        QStringLiteral("varnel::Presenter"),
        QStringLiteral("varnel::(anonymous namespace)::InstalledTermsPageFactory"),
        QStringLiteral("varnel::(anonymous namespace)::InstalledWebViewFactory"),
    };
    return names;
}

// Every manager's login state, "Manager: what", and every manager that
// neither ends with a login nor is known to outlive one.
inline QStringList loginLeftovers(const Engine& engine)
{
    QStringList left;
    for (const Engine::Held& held : engine.held()) {
        const QString name = typeName(held.type);
        if (held.login) {
            for (const QString& line : held.login->loginState())
                left << name + QStringLiteral(": ") + line;
        } else if (!outlivingALogin().contains(name)) {
            left << name + QStringLiteral(": neither ends with a login nor outlives one");
        }
    }
    return left;
}

} // namespace tessaly::testing

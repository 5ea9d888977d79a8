#pragma once

#include "engine/foundation/LoginScoped.h"
#include "engine/lobby/LobbyGameModel.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace tessaly {

class Engine;

// The player's lobby filter choices: filter name → chosen option text. The
// server does the narrowing, so every choice asks for the list again.
class PokerFilters final : public LoginScoped {
public:
    // The filter names the request interprets; any other name is kept and
    // left out of the request.
    static inline const QString currency = QStringLiteral("Currency");
    static inline const QString stakes = QStringLiteral("Stakes");
    static inline const QString limits = QStringLiteral("Limits");
    static inline const QString speeds = QStringLiteral("Speeds");
    static inline const QString privacy = QStringLiteral("Privacy");
    static inline const QString variants = QStringLiteral("Variants");

    explicit PokerFilters(Engine& engine);
    static PokerFilters& shared();

    QString tableSearchText;

    LobbyGameModel selectedGameModel() const { return selectedGameModel_; }
    // Empties the choices and posts reloadFilters (its receivers still read
    // the old model), then stores the model. Sends nothing.
    void setSelectedGameModel(LobbyGameModel model);

    // Stores one choice, empties the lobby list, posts reloadFilters and asks
    // for the list of the selected model with the new filters.
    void pushFilter(const QString& filterName, const QString& filterValue);
    // The skin's currency list changed: its current currency becomes the
    // currency choice and the list is asked for again.
    void currenciesUpdated(qint64 currencyId);
    // Logout: the choices go, the model and the search text stay.
    void clearFilters() { allFilters_.clear(); }
    // The choices go, as at logout, and the lobby hears it.
    void endLogin() override;
    QStringList loginState() const override;
    // Empties the lobby list, posts reloadFilters and asks for the list of
    // the selected model with the current filters.
    void reloadLobbyList();

    QMap<QString, QString> getFilters() const { return allFilters_; }
    // The choices with their options turned into the codes the server
    // takes: lists of one integer for stakes, limits, speeds and variants,
    // texts for the rest; "Any" choices are left out.
    QVariantMap getServerReadyFilters() const;

private:
    QMap<QString, QString> allFilters_;
    LobbyGameModel selectedGameModel_ = LobbyGameModel::ring;
};

} // namespace tessaly

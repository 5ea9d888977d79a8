#pragma once

#include <QStringList>

namespace varnel {

// The items of the main window header's section row, in the order of the
// root controller's tabs: lobby, cashier (when the skin has one), settings,
// table theme. Read from the skin at every use.
class LobbyOptionsAndSettingsDataSource {
public:
    static QStringList items();
    // An item's title: the localised text, each word capitalised in English
    // ("LOBBY" reads "Lobby"), only its first letter in another language.
    static QString title(const QString& item);
    static QString capitalised(const QString& text);
};

} // namespace varnel

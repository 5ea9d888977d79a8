#pragma once

#include <QColor>
#include <QString>
#include <QTextDocument>

#include <memory>

class QTextCursor;

namespace tessaly {

class LobbyTable;

// The ready-to-show multi-line texts of a tournament-like entry, with their
// colours and fonts: the lobby preview, the full information and the body of
// the registration popup. Each call returns a new document the caller owns.
class LobbyEntryInfoBlocks {
public:
    explicit LobbyEntryInfoBlocks(const LobbyTable& table) : table_(table) {}

    std::unique_ptr<QTextDocument> generateTournamentPreviewString() const;
    std::unique_ptr<QTextDocument> generateTournamentInfoString() const;
    std::unique_ptr<QTextDocument> getAttributedStringForRegisterPopup() const;

    // The start, startIn seconds from now: "MMM dd @ HH:mm" in the user's
    // locale and time zone.
    QString startDate() const;

private:
    const LobbyTable& table_;
};

} // namespace tessaly

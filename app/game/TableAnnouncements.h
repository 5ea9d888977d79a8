#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QPointer>
#include <QStringList>
#include <QtGlobal>

namespace tessaly {
class PlayerTurnChange;
struct ServerMsg;
} // namespace tessaly

namespace varnel {

class ItemCanvas;
class ReaderNotice;
class TableWindow;

// What a screen reader speaks of a table window's hand as it goes on,
// wherever the keyboard is (the chat's field, another window): each turn
// (the player's own with the amount to call, or whose it is), each line of
// the dealer's history (the others' actions, the streets, the winners), the
// board's cards as they come, the pots as the bets are gathered, and each
// chat line. Every event once, in
// the player's language, through the surface's notice (ReaderNotice).
class TableAnnouncements : public tessaly::ObservableClass {
public:
    explicit TableAnnouncements(TableWindow& window);
    ~TableAnnouncements() override;

    // The notice on the window's surface, once it is there.
    void attach(ItemCanvas& surface);
    ReaderNotice* notice() const;

    void turn(const tessaly::PlayerTurnChange& turn);
    void chatLine(const tessaly::ServerMsg& record);
    void pots(qint64 tableID);
    // The board as it stands, when new cards came to it.
    void board(qint64 tableID);

private:
    void dealerLine(qint64 tableID);
    void say(const QString& words);

    TableWindow& window_;
    // The surface owns the notice; gone with it.
    QPointer<ItemCanvas> surface_;
    ReaderNotice* notice_ = nullptr;
    // The board's cards last told: a round without new cards tells none.
    QStringList boardTold_;
};

} // namespace varnel

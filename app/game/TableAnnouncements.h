#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QPointer>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>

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
//
// Only the table in front talks: a reader speaks a notice from any window,
// and at eight tables the others' hands would cut across the player's own.
// A table in the back tells only what asks the player himself (his turn,
// his clock running out), naming itself.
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
    // The player's own hole cards, once a hand, as their faces come (dealt,
    // or shown by a snapshot the table caught up on).
    void ownCards(qint64 tableID);
    // The player's hand as the board makes it, when it changed.
    void handStrength(qint64 tableID);
    // The countdown of the player's own turn stepped: told at fixed points
    // before it runs out, and as the time bank takes over.
    void clock(const tessaly::PlayerTurnChange& turn);

    // The player's own seat sat out or came back (his own act or the
    // server's), or went.
    void ownStatus(qint64 tableID);
    void seatLost(qint64 tableID);
    // A question put to the player in the window: told when the window is
    // in the back (in front, the question takes the keyboard and is read).
    void question(const QString& title, const QString& text);
    // Whether the window is the one in front, where everything is told.
    bool inFront() const;

private:
    // What asks the player himself is told from a table in the back too.
    enum class Asks { no, yes };
    void dealerLine(qint64 tableID);
    void say(const QString& words, Asks asks = Asks::no);
    // The player's own cards, as a reader names them ("King of hearts").
    QStringList cardNames() const;

    TableWindow& window_;
    // The surface owns the notice; gone with it.
    QPointer<ItemCanvas> surface_;
    ReaderNotice* notice_ = nullptr;
    // The board's cards last told: a round without new cards tells none.
    QStringList boardTold_;
    // The hand and the hole cards last told.
    std::pair<qint64, QStringList> cardsTold_;
    // The seat's status last told.
    std::optional<int> statusTold_;
    // The hand and its strength last told.
    std::pair<qint64, QString> strengthTold_;
    // The turn whose clock was last told, whether its bank ran, and the
    // last point told (none yet: above every point).
    const tessaly::PlayerTurnChange* clockTurn_ = nullptr;
    quint64 clockSerial_ = 0;
    bool clockBank_ = false;
    int clockPoint_ = 0;
};

} // namespace varnel

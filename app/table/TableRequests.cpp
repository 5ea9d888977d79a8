/*
 * Connects the signals of a table window's views to requests on the shared socket. The watch()
 * overloads for the side views and the action controls go on to the views these hold; the others
 * connect a single view. Notes, and tags whose colour is known, also go through keepLocally()
 * after the request is made. Each connection has this object as its context and ends with it or
 * with the view. Watch a view once only: a second call connects again, and its acts are then sent
 * twice.
 */
#include "app/table/TableRequests.h"

#include "app/table/BuyChipsPopup.h"
#include "app/table/ChatView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/EnterAHandIDPopup.h"
#include "app/table/HandHistoryView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "app/table/WaitingListView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Preferences.h"
#include "engine/connection/Socket.h"

#include <optional>

namespace varnel {

namespace {

tessaly::Socket& socket()
{
    return tessaly::Socket::shared();
}

// The server confirms a note or a tag with nothing: the player's own
// preferences take it as sent, so every seat and popup reads it at once,
// until the server's preferences come again.
void keepLocally(qint64 playerID, const std::optional<QString>& note, const std::optional<QString>& color)
{
    tessaly::UserManager::shared().updateCurrentUser([&](tessaly::User& user) {
        // No value leaves that setting as it is, while an empty string is written over what was
        // there. Saving a note thus does not touch the tag.
        if (note)
            user.preferences.setNoteForPlayerID(playerID, *note);
        if (color)
            user.preferences.setColorForPlayerID(playerID, *color);
    });
}

} // namespace

// Takes a class that has both signals. The side views pass on their own popup's signals, so
// watching them and that popup as well would send each act twice.
template <class Notes>
void TableRequests::watchNotes(Notes& notes)
{
    connect(&notes, &Notes::colorPicked, this, [](qint64 playerID, int index) {
        socket().setColorForPlayerID(playerID, index);
        const QStringList& colors = tessaly::Preferences::colors();
        // The list holds the colours without the leading #, which is added here. An index outside
        // the list is still sent but changes nothing locally.
        if (index >= 0 && index < colors.size())
            keepLocally(playerID, std::nullopt, u'#' + colors.at(index));
    });
    connect(&notes, &Notes::notesCleared, this, [](qint64 playerID) {
        socket().setNotesForPlayer(playerID, QString());
        // -1: no tag at all.
        socket().setColorForPlayerID(playerID, -1);
        // Empty, not absent: both the note and the tag are overwritten.
        keepLocally(playerID, QString(), QString());
    });
}

TableRequests::TableRequests(QObject* parent) : QObject(parent) {}

void TableRequests::watch(TableSideViews& sideViews)
{
    // The chat panel may be gone; the notes are connected all the same.
    if (ChatView* chat = sideViews.chatView())
        watch(*chat);
    // The request builder escapes the notes.
    connect(&sideViews, &TableSideViews::noteSaved, this, [](qint64 playerID, const QString& note) {
        socket().setNotesForPlayer(playerID, note);
        keepLocally(playerID, note, std::nullopt);
    });
    watchNotes(sideViews);
}

void TableRequests::watch(TableActionControls& actionControls)
{
    // The getters' pointers are used unchecked, so the controls must have made all three views
    // before this call.
    watch(*actionControls.waitingList());
    watch(*actionControls.buyChipsPopup());
    watch(*actionControls.dealerPopup());
}

void TableRequests::watch(ChatView& chat)
{
    // As typed, blanks included: the request builder escapes it.
    connect(&chat, &ChatView::messageTyped, this,
            [](const QString& text, qint64 tableID) { socket().sendChatMessage(text, tableID); });
}

void TableRequests::watch(WaitingListView& waitingList)
{
    // The request takes a number: 1 to join, 0 to leave.
    connect(&waitingList, &WaitingListView::waitingListToggled, this,
            [](qint64 tableID, bool join) { socket().joinWaitingList(tableID, join ? 1 : 0); });
}

void TableRequests::watch(BuyChipsPopup& buyChips)
{
    connect(&buyChips, &BuyChipsPopup::buyChipsConfirmed, this,
            [](qint64 tableID, qint64 units) { socket().buyChips(tableID, units, -1); });
    // Giving up the seat travels as a change of table status, with the popup's own constant for
    // it.
    connect(&buyChips, &BuyChipsPopup::seatLeft, this,
            [](qint64 tableID) { socket().changeTableStatus(BuyChipsPopup::leaveSeatStatus, tableID); });
}

void TableRequests::watch(DealerPopupView& dealer)
{
    connect(&dealer, &DealerPopupView::tipUpgradeChosen, this,
            [](qint64 tableID, qint64 price) { socket().tipUpgradeForTableID(tableID, price); });
    connect(&dealer, &DealerPopupView::tipChangeChosen, this,
            [](qint64 tableID, qint64 price) { socket().tipChangeForTableID(tableID, price); });
}

void TableRequests::watch(PlayerNotePopupView& notes)
{
    watchNotes(notes);
}

void TableRequests::watch(HandHistoryView& handHistory)
{
    connect(&handHistory, &HandHistoryView::replayRequested, this,
            [](qint64 handNumber) { socket().getReplayerForHand(handNumber); });
}

void TableRequests::watch(EnterAHandIDPopup& handEntry)
{
    // The same request as from the hand history, by hand number.
    connect(&handEntry, &EnterAHandIDPopup::replayRequested, this,
            [](qint64 handNumber) { socket().getReplayerForHand(handNumber); });
}

} // namespace varnel

#pragma once

#include <QObject>

namespace varnel {

class BuyChipsPopup;
class ChatView;
class DealerPopupView;
class EnterAHandIDPopup;
class HandHistoryView;
class PlayerNotePopupView;
class TableActionControls;
class TableSideViews;
class WaitingListView;

// Sends what a table window's views ask for: chat lines, notes and colour
// tags on other players, the waiting list, a buy-in or a seat left unbought,
// the dealer's tips, and the replay of a hand from the hand history. The views only report the player's acts; this object,
// made by the window's controller, turns them into requests.
class TableRequests : public QObject {
    Q_OBJECT
public:
    explicit TableRequests(QObject* parent = nullptr);

    // The chat panel and the note popup.
    void watch(TableSideViews& sideViews);
    // The waiting list, the buy-in popup and the dealer popup.
    void watch(TableActionControls& actionControls);

    void watch(ChatView& chat);
    void watch(WaitingListView& waitingList);
    void watch(BuyChipsPopup& buyChips);
    void watch(DealerPopupView& dealer);
    void watch(PlayerNotePopupView& notes);
    // The hand history and its hand-number entry: the replay asked for.
    void watch(HandHistoryView& handHistory);
    void watch(EnterAHandIDPopup& handEntry);

private:
    // The note popup's acts, from the popup or passed on by the side views.
    template <class Notes>
    void watchNotes(Notes& notes);
};

} // namespace varnel

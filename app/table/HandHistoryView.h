#pragma once

#include "app/controls/OstrelPopup.h"

#include <QPointer>

class QListView;

namespace varnel {

class Button;
class EnterAHandIDPopup;
class HandHistoryModel;

// The player's recent hands over the lobby. A hand is opened in the
// replayer from its row (Open, a double click or Return on it) or by typing
// its number in the hand-id popup this one opens; opening sends the replay
// request and closes the popup. The list comes from the bus each time the
// server sends it; a new list keeps the selected hand selected while it is
// still in the list and selects nothing otherwise. The keyboard is in the
// list while it shows, on a hand once there is one; Escape closes it.
class HandHistoryView : public OstrelPopup {
    Q_OBJECT
public:
    explicit HandHistoryView(QSizeF popupSize = QSizeF(234, 400), QWidget* parent = nullptr);
    ~HandHistoryView() override;

    QListView* table() const { return table_; }
    HandHistoryModel* histories() const { return model_; }
    Button* openButton() const { return openButton_; }
    Button* closeButton() const { return closeButton_; }
    Button* searchButton() const { return searchButton_; }
    EnterAHandIDPopup* enterAHandIdPopup() const;
    int selectedRow() const { return selectedRow_; }

    // The bus's hand-history list (an array of hand objects); anything else
    // changes nothing.
    void loadHistory(const QVariant& list);
    void openTapped();
    // Opens the hand-id popup over the view that holds this one.
    void replayer();
    // Opens with the keyboard in the list of hands.
    void show(QWidget* host) override;
    void localize();

signals:
    // The selected hand, or one whose number was typed, is to be replayed.
    void replayRequested(qint64 handNumber);

private:
    void setSelectedRow(int row);
    // The list's current hand, the first, where it has none.
    void keyboardOnAHand();
    void place();

    QListView* table_;
    HandHistoryModel* model_;
    Button* openButton_;
    Button* closeButton_;
    Button* searchButton_;
    // Shown over another view, which then holds it.
    QPointer<EnterAHandIDPopup> enterAHandIdPopup_;
    int selectedRow_ = -1;
};

} // namespace varnel

#pragma once

#include "app/controls/AlertManager.h"
#include "app/table/MacGameSize.h"
#include "engine/foundation/ObservableClass.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

namespace varnel {

class ChatView;
class ItemCanvas;
class PlayerNotePopupView;
class SpinNGoMacView;

// What a table window shows beside the game: the chat panel at its lower
// left, the note popup of another player and the spin-and-go reel. It keeps
// them fed from the window's table (looked up by id each time) and the bus;
// the window places it and says when a player's note is wanted. The chat
// panel and both popups are painted by the window's surface, the chat's
// field a child of root, which holds the surface (or is it).
class TableSideViews : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    TableSideViews(qint64 tableID, ItemCanvas& surface, QWidget* root, QObject* parent = nullptr);
    ~TableSideViews() override;

    ChatView* chatView() const;
    // The popups are built the first time they are wanted (none once the
    // surface has gone).
    PlayerNotePopupView* playerPopup();
    SpinNGoMacView* spinView();
    qint64 tableID() const { return tableID_; }
    // A tournament table re-assignment moves the window to another table.
    void setTableID(qint64 tableID);

    // Both chat lists from the table.
    void reloadChat();
    // The chat panel's size and place for the window's size class: its chat
    // width and height, 10 points in from the lower left corner.
    void layout(const QRect& whole, MacGameSize size);
    static QRectF chatRect(const QRect& whole, MacGameSize size);

    // Another player's note popup, for a seated player of the table. At the
    // player's turn (turnOpen) it is modeless: the betting bar keeps its
    // clicks, keys and the keyboard, and the turn runs on in sight.
    void showPlayerNote(qint64 playerID);
    std::function<bool()> turnOpen;
    // The turn may have opened: a note popup showing lets go of the bar.
    void turnChanged();
    // The note editor: Save reports the note (noteSaved) and tells every
    // window.
    void editPlayerNote(qint64 playerID);
    // Seats redraw after a note or colour changed.
    std::function<void()> onNotesChanged;

    AlertManager& alertManager() { return alertManager_; }

signals:
    // The player saved a note on another player; the owner sends it.
    void noteSaved(qint64 playerID, const QString& note);
    // The note popup's own acts, passed on (see PlayerNotePopupView).
    void colorPicked(qint64 playerID, int index);
    void notesCleared(qint64 playerID);

private:
    void notesChanged();

    qint64 tableID_;
    QPointer<QWidget> root_;
    QPointer<ItemCanvas> surface_;
    // The chat panel is a child of this object; it goes with this object,
    // or earlier with the view. The popups are painted by the surface and
    // owned here, not by the surface: it deletes its items before its
    // children.
    QPointer<ChatView> chatView_;
    std::unique_ptr<PlayerNotePopupView> playerPopup_;
    std::unique_ptr<SpinNGoMacView> spinView_;
    std::optional<MacGameSize> appliedSize_;
    AlertManager alertManager_;
};

} // namespace varnel

#pragma once

#include "app/controls/ItemGroup.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PaintedScrollBar.h"
#include "app/table/WaitingListRequest.h"
#include "engine/foundation/ObservableClass.h"

#include <QObject>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnel {

class ButtonItem;
class TextItem;

// The waiting-list panel of a cash-table window: a caption, the names of
// the players waiting for a seat, a join/leave button and a collapse button.
// It sends the join and leave requests itself and never edits the list: the
// names and the button's title come again from the server's data.
//
// The panel is items of the table surface (SurfaceLayer::waitingList),
// painted in its one paint: a new list repaints the names' place only, and
// the buttons are pressed through the surface's hit-testing, Tab order and
// screen-reader interface. Hidden until shown.
class WaitingListView : public QObject, public ItemGroup, public tessaly::ObservableClass {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    // The names under the caption, a row each, as a list view showed them:
    // a list longer than its place scrolls by whole rows under the wheel
    // and its scroll bar beside it. Read as a list named by the caption, its
    // names as its text, and a row for each name in view.
    class Names : public PaintedItem {
    public:
        Names();
        ~Names() override;
        const QStringList& names() const { return names_; }
        // Repaints only when a name changed; keeps the scroll within the
        // new list.
        void setNames(const QStringList& names);
        // The topmost row shown.
        int firstRow() const { return first_; }
        void scrollTo(int row);
        // Rows shown whole in the place, and whether more than those wait.
        int wholeRows() const;
        bool overflows() const { return names_.size() > wholeRows(); }
        // Where a row lies now, within the place (empty once scrolled away).
        QRectF rowRect(int row) const;
        // The scroll bar's place; empty while the rows fit.
        QRect scrollBarRect() const { return overflows() ? scrollBarPlace() : QRect(); }

        // Told after every scroll.
        std::function<void()> onScroll;

        bool wheeled(QWheelEvent& event) override;
        void mouseDown(const QPointF& point) override;
        void mouseDragged(const QPointF& point) override;
        void mouseUp(const QPointF& point) override;
        void pointerMoved(const QPointF& point) override;
        void pointerLeft() override;
        // Every name, one a line: the rows read are only those in view.
        QString accessibleText() const override { return names_.join(u'\n'); }
        void paint(QPainter& painter) const override;

    private:
        // The place of the rows: the scroll bar, when shown, takes its side.
        QRect rowsPlace() const;
        QRect scrollBarPlace() const;
        PaintedScrollBar scrollBar() const;

        QStringList names_;
        int first_ = 0;
        // The pointer on the scroll bar.
        ScrollBarHold hold_;
    };

    explicit WaitingListView(ItemCanvas& canvas);
    ~WaitingListView() override;

    // Whether the user waits: the user name is one of the list's, whole.
    static bool isWaiting(const QStringList& names, const QString& userName);

    std::optional<qint64> currentTableID() const { return currentTableID_; }
    void setCurrentTableID(std::optional<qint64> tableID) { currentTableID_ = tableID; }
    const QStringList& listArray() const { return listArray_; }
    void setListArray(const QStringList& names) { listArray_ = names; }

    // The button's title and state and the rows; nothing without an open
    // table or a logged-in user.
    void reloadList();
    // Asks to join or leave for the user (waitingListToggled); the button
    // keeps the list's state and waits for the list that confirms it.
    void joinToggle();
    bool requestPending() const { return request_.isPending(); }
    // Shows or collapses the list and the button; the caption stays.
    void toggleShown();
    bool isShown() const { return isShown_; }
    // The caption, the list's name and the button's title again; on every
    // language change.
    void localize();

    TextItem* caption() const { return caption_; }
    Names* names() const { return names_; }
    ButtonItem* joinLeaveButton() const { return joinLeaveButton_; }
    ButtonItem* exitButton() const { return exitButton_; }

signals:
    // join: onto the table's waiting list, otherwise off it.
    void waitingListToggled(qint64 tableID, bool join);
    // The collapse button was pressed: the panel takes its new place.
    void shownToggled();

protected:
    void place() override;
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    std::optional<QString> userName() const;
    void title(bool waiting);
    // A screen reader's row for each name in view, placed where it shows.
    void updateRows();

    bool isShown_ = true;
    std::optional<qint64> currentTableID_;
    QStringList listArray_;
    TextItem* box_;
    TextItem* caption_;
    Names* names_;
    ButtonItem* joinLeaveButton_;
    ButtonItem* exitButton_;
    // Kept when the list shortens or scrolls to its end, hidden past the
    // names in view.
    std::vector<PaintedItem*> rows_;
    int rowsInView_ = 0;
    WaitingListRequest request_;
};

} // namespace varnel

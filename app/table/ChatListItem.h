#pragma once

#include "app/controls/ItemCurrentRow.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PaintedScrollBar.h"

#include <QColor>
#include <QRect>

#include <optional>
#include <vector>

namespace varnel {

class ChatLineDelegate;
class ChatLinesModel;

// The rows of a chat panel's tab, painted by the table surface: the dark
// area, the rows in view drawn from their kept pictures (ChatLineDelegate)
// within the area's insets, and a scroll bar drawn by the style as the
// list's own was, once the rows outgrow the area (the rows are narrower by
// its width then).
//
// The list keeps its own offset: rows that come while it shows its end take
// it to the new end; read higher up, it stays where it is. The wheel over
// it and its scroll bar (the handle dragged, the arrows and the groove
// pressed and held, lit under the pointer) move it. A change repaints the list's place only; a line that
// comes at the end moves the rows in view as pixels and draws only itself,
// and the bar where its handle moved, as at every table each dealer's line
// does. A screen reader finds it by its name and lists each line as a row of
// it, in view or not, with its text (cards by their names) and its sender,
// and is told of lines that come and go as a list view tells them.
//
// Tab stops on the list. Its current line is the newest until the player
// moves: Up and Down by a line, Page Up and Page Down by a page of lines,
// Home and End to the first and the last, each shown in view and marked,
// and told to a reader as the focus, one line one item. New lines leave the
// line he moved to where it is.
class ChatListItem final : public PaintedItem, public ItemCurrentRow {
public:
    // The rows' insets at the area's top and bottom.
    static constexpr int inset = 4;

    ChatListItem(const ChatLineDelegate& delegate, const QColor& background);

    ChatLinesModel* model() const { return model_; }
    // Another list, laid out; the offset stays as far as the list reaches.
    void setModel(ChatLinesModel* model);
    // The dark area, the rows laid out again for its width.
    void place(const QRect& area);
    // The rows laid out again: for another width, text size or font (the
    // heights kept are those of the width and size, so only new ones are
    // measured).
    void relayout();
    // The model's rows changed: laid out, following the end if shown, and
    // told to a screen reader (rows first..last came or went; all of them
    // with none).
    enum class RowChange { added, removed, reset };
    void rowsChanged(RowChange change = RowChange::reset, int first = 0, int last = -1);

    int offset() const { return offset_; }
    int maximumOffset() const;
    void setOffset(int offset);
    void scrollToEnd() { setOffset(maximumOffset()); }
    bool showsEnd() const { return offset_ >= maximumOffset(); }

    // Where the rows show, on the canvas, and a row at the offset now.
    QRect rowsRect() const;
    QRect rowRect(int row) const;
    // The scroll bar's place; empty while the rows fit.
    QRect scrollBarRect() const;
    // The width the rows are laid out in.
    int lineWidth() const { return lineWidth_; }
    // How far a wheel notch's line and a page move the list.
    int singleStep() const;
    int pageStep() const { return rowsRect().height(); }

    void paint(QPainter& painter) const override;
    void mouseDown(const QPointF& point) override;
    void mouseDragged(const QPointF& point) override;
    void mouseUp(const QPointF& point) override;
    void pointerMoved(const QPointF& point) override;
    void pointerLeft() override;
    bool wheeled(QWheelEvent& event) override;
    bool keyPressed(QKeyEvent& event) override;
    // The line the keyboard is on: the one moved to while it is in the
    // list, else the newest; -1 for an empty list.
    int currentRow() const override;
    QString accessibleText() const override;
    int accessibleRowCount() const override;
    ItemRow accessibleRow(int row) const override;
    int accessibleRowOf(quint64 key) const override;

private:
    // The last row and where it lies on the canvas, and the width the rows
    // were laid out in: what a change is measured against.
    struct Anchor {
        quint64 serial = 0;
        int top = 0;
        int bottom = 0;
        int lineWidth = 0;
        bool bar = false;
    };
    std::optional<Anchor> lastRow() const;
    std::optional<Anchor> rowOf(quint64 serial) const;
    // Shows a change of the rows or the offset: where the rows kept their
    // heights and only moved, their pixels move (as the list view moved
    // them) and what comes after the anchored row is painted; else the
    // whole list.
    void showMove(const std::optional<Anchor>& before);
    // The bar in the list's state now.
    PaintedScrollBar scrollBar() const;
    int contentHeight() const { return tops_.empty() ? 0 : tops_.back(); }
    // The rows' tops at the width, and their whole height last.
    std::vector<int> measure(int width) const;

    // The keyboard on the row, shown whole in view.
    void moveCurrentTo(int row);
    // Whether the canvas's keyboard is on the list.
    bool hasKeyboard() const;

    const ChatLineDelegate& delegate_;
    // The line moved to by the keyboard, by its serial; none: the newest.
    std::optional<quint64> currentKey_;
    QColor background_;
    ChatLinesModel* model_ = nullptr;
    std::vector<int> tops_;
    int lineWidth_ = 0;
    bool bar_ = false;
    int offset_ = 0;
    // The last row as last laid out and scrolled: the model tells of new
    // rows only once they are in it.
    std::optional<Anchor> laidOut_;
    // The pointer on the scroll bar.
    ScrollBarHold hold_;
    // What the bar showed when last painted.
    mutable std::optional<PaintedScrollBar::Look> barDrawn_;
    // The bar as the style draws it, painted under every change of the rows
    // next to it: drawn again only when it looks otherwise.
    struct BarLook {
        PaintedScrollBar::Look look;
        QRect place;
        QRgb base = 0;
        bool operator==(const BarLook&) const = default;
    };
    mutable KeyedPicture<BarLook> barPicture_;
};

} // namespace varnel

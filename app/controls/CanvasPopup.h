#pragma once

#include "app/controls/ItemGroup.h"
#include "engine/foundation/ObservableClass.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSizeF>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace varnel {

class ClockAnimation;

// A popup its canvas paints in its one paint, for a window whose controls
// are items of one canvas (a table window): a veil dimmed to black 0.6 over
// the whole canvas that keeps the pointer and the keyboard from everything
// under it, and in its middle a box of a given size holding the popup's own
// items. show() fades in while the box grows from 0.6; hide() fades out
// while it shrinks to 0.5, then takes the popup away: the popup's look
// matches the widget popups of the other windows.
//
// A fade draws the box as one picture taken at its start, scaled and with
// an opacity: nothing of the popup is drawn item by item meanwhile. Fading
// in, the items take the pointer and the keyboard at once; fading out, none
// at all. Return presses the item with the keyboard, or the default item;
// Escape hides the popup, or runs the escape handler when one is set.
//
// A popup is made once with its window and shown many times, and may be
// open as the language changes: localize() runs on every change of
// language, shown or hidden, as a view's does.
class CanvasPopup : public QObject, public ItemGroup, public tessaly::ObservableClass {
    Q_OBJECT
public:
    static constexpr int fadeMs = 400;
    static constexpr qreal grownFrom = 0.6;
    static constexpr qreal shrunkTo = 0.5;

    // Over everything below z; the popup's items lie at z too.
    CanvasPopup(ItemCanvas& canvas, const QSizeF& boxSize, int z, QObject* parent = nullptr);
    ~CanvasPopup() override;

    // From show() until hide().
    bool isShowing() const { return showing_; }
    // Covers the canvas and fades in; nothing while already showing. A popup
    // fading out turns back.
    void show();
    // Fades out, then takes the popup away; it can be shown again.
    void hide();

    // A modeless popup dims nothing and keeps nothing from the pointer or
    // the keyboard but what its box covers, and leaves the keyboard where
    // it is as it shows: one the player may keep open while he acts at the
    // table under it (Escape still hides it; Return is its own only on its
    // own items). A
    // popup turned modeless while it shows lets go at once.
    void setModeless(bool modeless);
    bool isModeless() const { return modeless_; }

    // The box takes the new size at once, centred again.
    void resizeBox(const QSizeF& size);
    QSizeF boxSize() const { return boxSize_; }
    // Where the box lies on the canvas.
    QRect box() const;

    // A text field of the popup: a widget, since it edits text, over the
    // box, a child of the canvas placed by layoutBox. It shows while the
    // popup is shown and no fade runs (a fade draws it in its picture), and
    // Tab goes from the popup's items to its fields and back round, or comes
    // to the field right after the item given (a field between buttons). The
    // first field added takes the keyboard as the popup shows.
    void addField(QWidget* field, PaintedItem* after = nullptr);
    const QList<QPointer<QWidget>>& fields() const { return fields_; }

    // Pressed by Return when none of the popup's items has the keyboard.
    void setDefaultItem(PaintedItem* item) { defaultItem_ = item; }
    PaintedItem* defaultItem() const { return defaultItem_; }
    // What Escape does instead of hide().
    void setEscapeHandler(std::function<void()> handler) { escapeHandler_ = std::move(handler); }

    // Words the popup's own texts again in the language chosen.
    virtual void localize() {}

    // The box is what a screen reader reads as the popup: a dialog, named as
    // given (the question it asks), holding the popup's items and its text
    // fields.
    void setAccessibleName(const QString& name);
    PaintedItem* boxItem() const;
    PaintedItem* veil() const;
    // 1 when shown; on the way in or out, where the fade is.
    qreal opacity() const { return opacity_; }
    bool isFading() const;

signals:
    // The popup has been taken away after hide().
    void removed();

protected:
    // Puts one of the popup's items in its box, over the box.
    template <class Item>
    Item* addToBox(std::unique_ptr<Item> item)
    {
        // Read inside the box from the first, before the canvas tells of it.
        item->setAccessibleParent(boxItem());
        Item* added = add(std::move(item));
        setUp(*added);
        return added;
    }
    // Lays the popup's items out in the box, given on the canvas.
    virtual void layoutBox(const QRect& box) = 0;
    // What the popup shows changed while a fade in draws its picture: the
    // picture is taken again at the next frame.
    void retake();

    void place() final;
    bool showsWithGroup(const PaintedItem& item) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Veil;
    class Box;
    class Picture;

    void setUp(PaintedItem& item);
    void run(qreal to, std::function<void()> done);
    void setProgress(qreal progress);
    // Drawn as one picture (a fade runs) or item by item.
    void setPictured(bool pictured);
    // The box, its shadow and the items of the popup that reach past them.
    QRect pictureRect() const;
    void takePicture();
    void removeAfterHide();
    void showFields();
    // Tab from the item or field at the end of the popup's round, to the
    // next: true when taken.
    bool tabFromCanvas(bool next);
    bool tabFromField(QWidget* field, bool next);
    void focusCanvas(bool first);
    // The popup's items that take the keyboard, in Tab order; its fields
    // that do.
    std::vector<PaintedItem*> liveItems() const;
    QList<QWidget*> shownFields() const;
    // The whole Tab round: the live items, each shown field after the item
    // it follows (at the end without one); an item or a field at each stop.
    using Stop = std::pair<PaintedItem*, QWidget*>;
    std::vector<Stop> tabRound() const;

    int z_;
    QSizeF boxSize_;
    Veil* veil_;
    Box* box_;
    Picture* picture_;
    std::vector<PaintedItem*> content_;
    QList<QPointer<QWidget>> fields_;
    // The item each field follows in the Tab round, by field.
    QHash<const QWidget*, PaintedItem*> fieldAfter_;
    PaintedItem* defaultItem_ = nullptr;
    std::function<void()> escapeHandler_;
    bool showing_ = false;
    bool modeless_ = false;
    bool pictured_ = false;
    // What the popup shows changed since its picture was taken.
    bool stale_ = false;
    // The fade's way: 0 gone, 1 shown.
    qreal progress_ = 0;
    qreal opacity_ = 0;
    QPointer<ClockAnimation> running_;
};

} // namespace varnel

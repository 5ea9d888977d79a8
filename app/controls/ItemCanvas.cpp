#include "app/controls/ItemCanvas.h"

#include "app/controls/ItemCurrentRow.h"
#include "app/controls/PaintBands.h"
#include "app/controls/PaintedItem.h"
#include "engine/foundation/Colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace varnel {

namespace {

// One row of a painted list to a screen reader: a list item with the row's
// text, in view or not, as a list view's cell.
class PaintedRowAccessible final : public QAccessibleInterface {
public:
    PaintedRowAccessible(ItemCanvas* canvas, PaintedItem* item, quint64 key) : canvas_(canvas), item_(item), key_(key) {}

    quint64 key() const { return key_; }
    const PaintedItem* item() const { return item_; }
    // Where the row is now; -1 once it has gone.
    int row() const { return canvas_ ? item_->accessibleRowOf(key_) : -1; }

    // The canvas deletes this interface when the row or its list goes.
    bool isValid() const override { return row() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return canvas_ ? canvas_->accessibleItem(item_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        const int at = row();
        if (at < 0)
            return {};
        if (t == QAccessible::Name)
            return item_->accessibleRow(at).name;
        if (t == QAccessible::Description)
            return item_->accessibleRow(at).description;
        return {};
    }

    QRect rect() const override
    {
        const int at = row();
        if (at < 0)
            return {};
        const ItemRow shown = item_->accessibleRow(at);
        return shown.inView ? shown.place.translated(canvas_->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        const int at = row();
        if (at < 0) {
            st.invalid = true;
            return st;
        }
        const bool inView = item_->accessibleRow(at).inView;
        st.invisible = !inView || !item_->isVisible() || !canvas_->isVisible();
        st.offscreen = !inView;
        // The row the keyboard is on, as a list view's current item.
        st.focusable = st.selectable = item_->takesFocus();
        st.selected = st.focusable && currentRowOf(item_) == at;
        st.focused = st.selected && canvas_->hasFocus() && canvas_->focusedItem() == item_;
        return st;
    }

private:
    QPointer<ItemCanvas> canvas_;
    PaintedItem* item_;
    quint64 key_;
};

// One painted item to a screen reader: its name, its place on the screen,
// and the press its click would give.
class PaintedItemAccessible final : public QAccessibleInterface,
                                    public QAccessibleActionInterface,
                                    public QAccessibleValueInterface {
public:
    PaintedItemAccessible(ItemCanvas* canvas, PaintedItem* item) : canvas_(canvas), item_(item) {}

    // The canvas deletes this interface when the item goes.
    bool isValid() const override { return canvas_ && item_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        if (!canvas_)
            return nullptr;
        if (QAccessibleInterface* holder = isValid() ? canvas_->accessibleItem(canvas_->accessibleHolder(item_)) : nullptr)
            return holder;
        return QAccessible::queryAccessibleInterface(canvas_.data());
    }
    // The items and fields it holds (a dialog's), then a list's rows.
    QAccessibleInterface* child(int index) const override
    {
        if (!isValid() || index < 0)
            return nullptr;
        const auto items = canvas_->accessibleChildren(item_);
        if (std::size_t(index) < items.size())
            return canvas_->accessibleItem(items[std::size_t(index)]);
        index -= int(items.size());
        const QList<QLineEdit*> fields = canvas_->heldFields(item_);
        if (index < fields.size())
            return QAccessible::queryAccessibleInterface(fields.at(index));
        return canvas_->accessibleRow(item_, index - int(fields.size()));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        const QPoint point = canvas_->mapFromGlobal(QPoint(x, y));
        for (QLineEdit* field : canvas_->heldFields(item_))
            if (field->isVisible() && field->geometry().contains(point))
                return QAccessible::queryAccessibleInterface(field);
        const auto items = canvas_->accessibleChildren(item_);
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->contains(point))
                return canvas_->accessibleItem(*it);
        for (int row = 0, rows = item_->accessibleRowCount(); row < rows; ++row) {
            const ItemRow shown = item_->accessibleRow(row);
            if (shown.inView && shown.place.contains(point))
                return canvas_->accessibleRow(item_, row);
        }
        return nullptr;
    }
    int childCount() const override
    {
        if (!isValid())
            return 0;
        return int(canvas_->accessibleChildren(item_).size()) + int(canvas_->heldFields(item_).size()) +
               item_->accessibleRowCount();
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!isValid() || !child)
            return -1;
        const auto items = canvas_->accessibleChildren(item_);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (canvas_->accessibleItem(items[i]) == child)
                return int(i);
        const QList<QLineEdit*> fields = canvas_->heldFields(item_);
        if (const qsizetype at = fields.indexOf(qobject_cast<QLineEdit*>(child->object())); child->object() && at >= 0)
            return int(items.size()) + int(at);
        const auto* row = dynamic_cast<const PaintedRowAccessible*>(child);
        return row && row->item() == item_ && row->row() >= 0 ? int(items.size()) + int(fields.size()) + row->row()
                                                               : -1;
    }
    QAccessible::Role role() const override { return isValid() ? item_->accessibleRole() : QAccessible::NoRole; }
    // A list with the keyboard has it on its current row.
    QAccessibleInterface* focusChild() const override
    {
        if (!isValid() || !canvas_->hasFocus() || canvas_->focusedItem() != item_)
            return nullptr;
        return canvas_->accessibleRow(item_, currentRowOf(item_));
    }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Value) {
            if (const ItemValue* value = item_->itemValue())
                return value->valueText();
            return item_->accessibleText();
        }
        if (t == QAccessible::Description)
            return item_->accessibleDescription();
        return t == QAccessible::Name ? item_->accessibleName() : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        return item_->rect().toAlignedRect().translated(canvas_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        // Under a popup that holds the keyboard, as under a modal dialog.
        const bool reachable = !canvas_->isBelowModal(item_);
        st.invisible = !item_->isVisible() || !canvas_->isVisible();
        st.focusable = item_->takesFocus() && reachable;
        st.disabled = item_->isPressable() && (!item_->isEnabled() || !reachable);
        st.focused = canvas_->hasFocus() && canvas_->focusedItem() == item_;
        st.pressed = canvas_->pressedItem() == item_;
        st.checkable = item_->isCheckable();
        st.checked = item_->isCheckable() && item_->isChecked();
        st.selectable = item_->isSelectable();
        st.selected = item_->isSelectable() && item_->isSelected();
        st.hotTracked = item_->isHovered();
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::ValueInterface && isValid() && item_->itemValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // A button is pressed, a check box toggled as well; a value is stepped
    // up and down, as a slider is. Nothing under a popup's floor.
    QStringList actionNames() const override
    {
        if (!reachable())
            return {};
        if (item_->itemValue())
            return {increaseAction(), decreaseAction()};
        if (item_->isCheckable())
            return {pressAction(), toggleAction()};
        return {pressAction()};
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() || name == toggleAction()) {
            if (isValid() && !item_->keyBinding().isEmpty())
                return {QStringLiteral("Space"), item_->keyBinding().toString(QKeySequence::NativeText)};
            return {QStringLiteral("Space")};
        }
        if (name == increaseAction())
            return {QStringLiteral("Right")};
        if (name == decreaseAction())
            return {QStringLiteral("Left")};
        return {};
    }
    void doAction(const QString& name) override
    {
        if (!reachable())
            return;
        if (ItemValue* value = item_->itemValue()) {
            if (name == increaseAction() || name == decreaseAction())
                value->stepFromReader(name == increaseAction() ? 1 : -1);
            return;
        }
        if (name == pressAction() || (name == toggleAction() && item_->isCheckable()))
            item_->press();
    }

    QVariant currentValue() const override
    {
        const ItemValue* value = isValid() ? item_->itemValue() : nullptr;
        return value ? QVariant(value->readerValue()) : QVariant();
    }
    void setCurrentValue(const QVariant& to) override
    {
        if (reachable())
            if (ItemValue* value = item_->itemValue())
                value->setValueFromReader(to.toDouble());
    }
    QVariant maximumValue() const override
    {
        const ItemValue* value = isValid() ? item_->itemValue() : nullptr;
        return value ? QVariant(value->readerMaximum()) : QVariant();
    }
    QVariant minimumValue() const override
    {
        const ItemValue* value = isValid() ? item_->itemValue() : nullptr;
        return value ? QVariant(value->readerMinimum()) : QVariant();
    }
    QVariant minimumStepSize() const override
    {
        const ItemValue* value = isValid() ? item_->itemValue() : nullptr;
        return value ? QVariant(value->readerStep()) : QVariant();
    }

private:
    // Live and over every popup's floor: what a reader may act on.
    bool reachable() const { return isValid() && item_->isLive() && !canvas_->isBelowModal(item_); }

    QPointer<ItemCanvas> canvas_;
    PaintedItem* item_;
};

// A text field over the canvas that a reader finds in an item holding it
// (a popup's box): a line edit to the reader in every other way, its text
// read, selected and edited as a line edit's.
class HeldFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    HeldFieldAccessible(QLineEdit* field, ItemCanvas* canvas)
        : QAccessibleWidget(field, QAccessible::EditableText), canvas_(canvas)
    {
    }

    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    QAccessibleInterface* parent() const override
    {
        if (canvas_)
            if (QAccessibleInterface* holder = canvas_->accessibleItem(canvas_->accessibleHolder(field())))
                return holder;
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->displayText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.editable = !field()->isReadOnly();
        st.readOnly = field()->isReadOnly();
        st.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        st.selectableText = true;
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !field()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->displayText().mid(start, end - start); }
    int characterCount() const override { return int(field()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured from the field's left text edge as the text lies unscrolled:
        // an amount fits the field whole.
        const QLineEdit* edit = field();
        const QFontMetrics metrics(edit->font());
        const QString shown = edit->displayText();
        const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
        const int x = inside.left() + metrics.horizontalAdvance(shown.left(offset));
        const int width = offset >= 0 && offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        const QRect local(x, inside.center().y() - metrics.height() / 2, width, metrics.height());
        return local.translated(edit->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { field()->setCursorPosition(end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        const QString now = field()->text();
        if (start < 0 || start > end || end > now.size())
            return;
        field()->setText(QString(now).replace(start, end - start, text));
    }

private:
    QPointer<ItemCanvas> canvas_;
};

// The canvas to a screen reader: a widget whose children are its items, and
// its child widgets but the fields its items hold.
class ItemCanvasAccessible final : public QAccessibleWidget {
public:
    explicit ItemCanvasAccessible(ItemCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}

    ItemCanvas* canvas() const { return static_cast<ItemCanvas*>(widget()); }

    int childCount() const override
    {
        return int(widgets().size()) + int(canvas()->accessibleChildren(nullptr).size());
    }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> own = widgets();
        if (index < 0)
            return nullptr;
        if (index < own.size())
            return own.at(index);
        const auto items = canvas()->accessibleChildren(nullptr);
        const auto at = std::size_t(index - own.size());
        return at < items.size() ? canvas()->accessibleItem(items[at]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessibleInterface*> own = widgets();
        if (const qsizetype at = own.indexOf(const_cast<QAccessibleInterface*>(child)); at >= 0)
            return int(at);
        const auto items = canvas()->accessibleChildren(nullptr);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (canvas()->accessibleItem(items[i]) == child)
                return int(own.size()) + int(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // What holds the widget or item there, as the canvas lists it.
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) {
            PaintedItem* holder = canvas()->accessibleHolder(qobject_cast<QWidget*>(widget->object()));
            return holder ? canvas()->accessibleItem(outermost(holder)) : widget;
        }
        // The topmost listed item there, as the table shows them.
        const QPointF point = canvas()->mapFromGlobal(QPoint(x, y));
        const auto& items = canvas()->stacked();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->isListed() && (*it)->contains(point))
                return canvas()->accessibleItem(outermost(*it));
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (PaintedItem* focused = canvas()->hasFocus() ? canvas()->focusedItem() : nullptr) {
            if (QAccessibleInterface* row = canvas()->accessibleRow(focused, currentRowOf(focused)))
                return row;
            return canvas()->accessibleItem(focused);
        }
        return QAccessibleWidget::focusChild();
    }

private:
    // The child widgets' interfaces, the held fields left out.
    QList<QAccessibleInterface*> widgets() const
    {
        QList<QAccessibleInterface*> own;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i)
            if (QAccessibleInterface* widget = QAccessibleWidget::child(i))
                if (!canvas()->accessibleHolder(qobject_cast<QWidget*>(widget->object())))
                    own << widget;
        return own;
    }
    PaintedItem* outermost(PaintedItem* item) const
    {
        while (PaintedItem* holder = canvas()->accessibleHolder(item))
            item = holder;
        return item;
    }
};

// Qt tells a reader of a widget's focus as the widget takes the keyboard,
// after its focus-in handler: for the canvas that would be its own name
// ("Table") spoken before the item that has the keyboard. While armed, the
// canvas's next focus event is told as its item's instead; every other
// event passes on as it would have.
struct FocusSwap {
    QPointer<ItemCanvas> canvas;
    QAccessible::UpdateHandler previous = nullptr;
    bool armed = false;
};

FocusSwap& focusSwap()
{
    static FocusSwap swap;
    return swap;
}

} // namespace

void ItemCanvas::swapCanvasFocus(QAccessibleEvent* event)
{
    FocusSwap& swap = focusSwap();
    if (event->type() == QAccessible::Focus && swap.canvas && event->object() == swap.canvas.data()) {
        ItemCanvas* canvas = swap.canvas;
        disarmFocusSwap();
        if (canvas->hasFocus() && canvas->focused_)
            canvas->tellFocus();
        return;
    }
    if (swap.previous) {
        swap.previous(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&ItemCanvas::swapCanvasFocus);
}

void ItemCanvas::disarmFocusSwap()
{
    FocusSwap& swap = focusSwap();
    if (!swap.armed)
        return;
    swap.armed = false;
    swap.canvas = nullptr;
    // Another handler put in meanwhile (a test's listener) stays.
    if (QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(swap.previous); current != &swapCanvasFocus)
        QAccessible::installUpdateHandler(current);
    swap.previous = nullptr;
}

void ItemCanvas::tellFocus()
{
    // A list's focus is its current row's, as a list view tells it.
    if (QAccessible::isActive() && accessibleRow(focused_, currentRowOf(focused_))) {
        tellCurrentRow(*this, *focused_);
        return;
    }
    QAccessible::State focusState;
    focusState.focused = true;
    tellState(focused_, focusState);
    tell(focused_, QAccessible::Focus);
}

int currentRowOf(const PaintedItem* item)
{
    const auto* list = dynamic_cast<const ItemCurrentRow*>(item);
    return list ? list->currentRow() : -1;
}

void tellCurrentRow(ItemCanvas& canvas, PaintedItem& item)
{
    // The list with the keyboard, the focus the canvas tells being its row.
    if (&item == canvas.focusedItem() && canvas.hasFocus() && QAccessible::isActive())
        if (QAccessibleInterface* row = canvas.accessibleRow(&item, currentRowOf(&item))) {
            QAccessible::State focusState;
            focusState.focused = true;
            QAccessibleStateChangeEvent state(row, focusState);
            QAccessible::updateAccessibility(&state);
            QAccessibleEvent focus(row, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
}

namespace {

QAccessibleInterface* canvasFactory(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<ItemCanvas*>(object); canvas && object->isWidgetType())
        return new ItemCanvasAccessible(canvas);
    if (auto* field = qobject_cast<QLineEdit*>(object))
        if (auto* canvas = qobject_cast<ItemCanvas*>(field->parentWidget()); canvas && canvas->holdsField(field))
            return new HeldFieldAccessible(field, canvas);
    return nullptr;
}

} // namespace

ItemCanvas::ItemCanvas(QWidget* parent) : BaseView(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
    setMouseTracking(true);
}

ItemCanvas::~ItemCanvas()
{
    for (auto id : std::as_const(rowIds_))
        QAccessible::deleteAccessibleInterface(id);
    rowIds_.clear();
    for (auto id : std::as_const(accessibleIds_))
        QAccessible::deleteAccessibleInterface(id);
    accessibleIds_.clear();
    // The fields go with the widget after this part of it: they no longer
    // tell it so.
    for (auto it = heldFields_.keyBegin(); it != heldFields_.keyEnd(); ++it)
        disconnect(*it, nullptr, this, nullptr);
    heldFields_.clear();
    repeat_.stop();
    hovered_ = pressed_ = focused_ = keyHeld_ = pointed_ = nullptr;
    // The items go without telling the canvas.
    for (auto& item : items_)
        item->canvas_ = nullptr;
}

void ItemCanvas::adopt(std::unique_ptr<PaintedItem> item)
{
    item->canvas_ = this;
    item->order_ = nextOrder_++;
    items_.push_back(std::move(item));
    PaintedItem* added = items_.back().get();
    itemsChanged();
    added->changed();
    if (added->isListed())
        tell(added, QAccessible::ObjectCreated);
}

void ItemCanvas::remove(PaintedItem* item)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [item](const auto& held) { return held.get() == item; });
    if (found == items_.end())
        return;
    std::unique_ptr<PaintedItem> leaving = std::move(*found);
    items_.erase(found);
    // Its destructor repaints its place and forgets it here.
}

void ItemCanvas::forget(PaintedItem* item)
{
    if (item->visible_)
        repaintPlaces(item->paintedRect(), QRectF());
    focusPast(item);
    if (item->isListed())
        tell(item, QAccessible::ObjectDestroyed);
    forgetRows(item, true);
    // What it held is the canvas's own again.
    for (const auto& held : items_) {
        if (held->accessibleParent_ == item)
            held->accessibleParent_ = nullptr;
        if (held->tabAnchor_ == item)
            held->tabAnchor_ = nullptr;
    }
    for (auto it = heldFields_.begin(); it != heldFields_.end();)
        it = it.value() == item ? heldFields_.erase(it) : std::next(it);
    if (const auto id = accessibleIds_.take(item))
        QAccessible::deleteAccessibleInterface(id);
    if (hovered_ == item)
        hovered_ = nullptr;
    if (pressed_ == item) {
        pressed_ = nullptr;
        repeat_.stop();
    }
    if (keyHeld_ == item)
        releaseKey();
    if (pointed_ == item)
        pointed_ = nullptr;
    // Removed by remove() already, or going with an owner that keeps it
    // elsewhere.
    const auto found = std::find_if(items_.begin(), items_.end(), [item](const auto& held) { return held.get() == item; });
    if (found != items_.end()) {
        found->release();
        items_.erase(found);
    }
    item->canvas_ = nullptr;
    itemsChanged();
}

void ItemCanvas::forgetHover(PaintedItem* item)
{
    if (hovered_ == item) {
        hovered_ = nullptr;
        item->hovered_ = false;
        item->changed();
        unsetCursor();
    }
    if (pressed_ == item) {
        pressed_ = nullptr;
        repeat_.stop();
    }
    if (keyHeld_ == item)
        releaseKey();
    if (pointed_ == item)
        pointed_ = nullptr;
    if (!item->visible_ || !item->takesFocus())
        focusPast(item);
}

void ItemCanvas::focusPast(PaintedItem* item)
{
    if (focused_ != item)
        return;
    // A group goes item by item (the bar after an action, a question's
    // buttons): moving on at each would walk the keyboard, and a reader's
    // voice, through every item still going. As a widget's focus does once
    // its group has hidden, it settles once, when the events in hand are
    // done, on what follows the item in Tab order then.
    pastTabPriority_ = item->tabPriority_;
    pastOrder_ = item->order_;
    // The ring goes with it.
    focused_ = nullptr;
    const quint64 gone = ++focusSerial_;
    item->changed();
    QMetaObject::invokeMethod(
        this,
        [this, gone] {
            // Something took the keyboard meanwhile: it stays there.
            if (gone == focusSerial_)
                settleFocus();
        },
        Qt::QueuedConnection);
}

PaintedItem* ItemCanvas::reachableHome() const
{
    PaintedItem* home = focusHome_ ? focusHome_() : nullptr;
    if (!home || home->canvas_ != this || !home->visible_ || !home->takesFocus() || home->z_ < modalFloor())
        return nullptr;
    return home;
}

bool ItemCanvas::focusHome()
{
    PaintedItem* home = reachableHome();
    if (!home)
        return false;
    // Without the keyboard yet, the item is told once, as the canvas's
    // focus coming in.
    setFocusedItem(home);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    return true;
}

void ItemCanvas::settleFocus()
{
    if (PaintedItem* home = reachableHome()) {
        setFocusedItem(home);
        return;
    }
    PaintedItem* next = nullptr;
    for (PaintedItem* candidate : tabOrder()) {
        next = candidate;
        if (candidate->tabPriority_ != pastTabPriority_ ? candidate->tabPriority_ > pastTabPriority_
                                                         : candidate->order_ > pastOrder_)
            break;
    }
    setFocusedItem(next);
}

void ItemCanvas::localize()
{
    // An item may add others as it words itself again: by index.
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->localize();
}

void ItemCanvas::tell(PaintedItem* item, QAccessible::Event type)
{
    // Qt hands events on only while a reader listens; without one, making
    // the item's interface for an event nobody gets would cost every table
    // event its allocations.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* reader = accessibleItem(item)) {
        QAccessibleEvent event(reader, type);
        QAccessible::updateAccessibility(&event);
    }
}

void ItemCanvas::tellState(PaintedItem* item, QAccessible::State changed)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* reader = accessibleItem(item)) {
        QAccessibleStateChangeEvent event(reader, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ItemCanvas::tellValue(PaintedItem* item)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* reader = accessibleItem(item)) {
        QAccessibleValueChangeEvent event(reader, reader->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
}

void ItemCanvas::tellListing(PaintedItem* item, bool wasListed)
{
    if (item->isListed() != wasListed)
        tell(item, wasListed ? QAccessible::ObjectHide : QAccessible::ObjectShow);
}

void ItemCanvas::tellName(PaintedItem* item, bool wasListed)
{
    const bool listed = item->isListed();
    // A reader that read it keeps the name it read unless told: hidden, or
    // shown again by a new name (a bet gone at the round's end and made
    // again).
    const bool known = accessibleIds_.contains(item);
    if (listed ? wasListed || known : !wasListed && known)
        tell(item, QAccessible::NameChanged);
    tellListing(item, wasListed);
}

void ItemCanvas::tellRows(PaintedItem* item, QAccessibleTableModelChangeEvent::ModelChangeType change, int first,
                          int last)
{
    // Rows a reader asked for and that went are no longer anybody's.
    if (change != QAccessibleTableModelChangeEvent::RowsInserted)
        forgetRows(item, change == QAccessibleTableModelChangeEvent::ModelReset);
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = accessibleItem(item);
    if (!list)
        return;
    // What a list view tells of its model, then each new row as a child
    // added, which is what reaches a reader on the accessibility bus.
    QAccessibleTableModelChangeEvent event(list, change);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
    if (change != QAccessibleTableModelChangeEvent::RowsInserted)
        return;
    for (int row = std::max(0, first); row <= last && row < item->accessibleRowCount(); ++row)
        if (QAccessibleInterface* added = accessibleRow(item, row)) {
            QAccessibleEvent created(added, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
}

void ItemCanvas::forgetRows(const PaintedItem* item, bool all)
{
    for (auto it = rowIds_.begin(); it != rowIds_.end();) {
        if (it.key().first == item && (all || item->accessibleRowOf(it.key().second) < 0)) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = rowIds_.erase(it);
        } else {
            ++it;
        }
    }
}

void ItemCanvas::itemsChanged()
{
    stackedValid_ = false;
    // Tab stops at the canvas only while it has something to press. A click
    // takes the keyboard as well (mousePressEvent), but not one that only
    // holds an item (a list scrolled while the player types in a field).
    const bool pressable = std::any_of(items_.begin(), items_.end(),
                                       [](const auto& item) { return item->visible_ && item->takesFocus(); });
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

const std::vector<PaintedItem*>& ItemCanvas::stacked() const
{
    if (!stackedValid_) {
        stacked_.clear();
        for (const auto& item : items_)
            stacked_.push_back(item.get());
        std::sort(stacked_.begin(), stacked_.end(), [](const PaintedItem* a, const PaintedItem* b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
        });
        stackedValid_ = true;
    }
    return stacked_;
}

void ItemCanvas::repaintPlaces(const QRectF& before, const QRectF& after)
{
    // Antialiased edges reach into the pixel round a fractional edge. Each
    // rect on its own: Qt adds a rect to what waits to be painted without a
    // region made for it, and none when that already holds it (the same
    // seat or clock changed again before the frame).
    for (const QRectF& place : {before, after})
        if (!place.isEmpty())
            update(place.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ItemCanvas::repaintRegion(const QRegion& places)
{
    // The same margin round each rect, and Qt told once: each place told on
    // its own would have Qt add it to what waits to be painted, a region
    // operation each.
    if (places.rectCount() <= 1) {
        repaintPlaces(QRectF(places.boundingRect()), QRectF());
        return;
    }
    QRegion grown;
    for (const QRect& place : places)
        grown += place.adjusted(-1, -1, 1, 1);
    update(grown);
}

bool ItemCanvas::scrollPlace(const PaintedItem& item, const QRect& place, int dy)
{
    if (item.canvas_ != this || place.isEmpty() || std::abs(dy) >= place.height() || !isVisible())
        return false;
    const auto& items = stacked();
    const auto own = std::find(items.begin(), items.end(), &item);
    if (own == items.end())
        return false;
    for (auto above = own + 1; above != items.end(); ++above)
        if ((*above)->visible_ && (*above)->paintedRect().intersects(place))
            return false;
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child);
            widget && !widget->isWindow() && widget->isVisible() && widget->geometry().intersects(place))
            return false;
    scroll(0, dy, place);
    return true;
}

void ItemCanvas::paintItems(QPainter& painter, const std::function<bool(const PaintedItem&)>& which) const
{
    for (const PaintedItem* item : stacked()) {
        if (!item->visible_ || !which(*item))
            continue;
        painter.save();
        item->paint(painter);
        painter.restore();
    }
}

PaintedItem* ItemCanvas::itemAt(const QPointF& point) const
{
    const auto& items = stacked();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!(*it)->visible_ || !(*it)->contains(point))
            continue;
        if ((*it)->isLive())
            return *it;
        if ((*it)->blocksPointer())
            return nullptr;
    }
    return nullptr;
}

PaintedItem* ItemCanvas::pointerItemAt(const QPointF& point) const
{
    const auto& items = stacked();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const PaintedItem* item = *it;
        if (!item->visible_ || !item->contains(point))
            continue;
        if (item->isLive() || (item->takesPointer_ && item->enabled_))
            return *it;
        if (item->blocksPointer())
            return nullptr;
    }
    return nullptr;
}

PaintedItem* ItemCanvas::toolTipAt(const QPointF& point) const
{
    const auto& items = stacked();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!(*it)->visible_ || !(*it)->contains(point))
            continue;
        if (!(*it)->toolTip().isEmpty())
            return *it;
        if ((*it)->blocksPointer())
            return nullptr;
    }
    return nullptr;
}

void ItemCanvas::holdModal(const void* holder, int floor)
{
    const bool was = isModal();
    const std::vector<PaintedItem*> before = belowModal();
    modalFloors_.insert(holder, floor);
    // What goes under the floor is heard unavailable, as a disabled widget.
    QAccessible::State disabled;
    disabled.disabled = true;
    for (PaintedItem* item : belowModal())
        if (std::find(before.begin(), before.end(), item) == before.end())
            tellState(item, disabled);
    if (keyHeld_ && keyHeld_->z_ < floor)
        releaseKey();
    // What has the keyboard under the new floor loses it to the popup.
    if (focused_ && focused_->z_ < floor)
        setFocusedItem(nullptr);
    itemsChanged();
    if (!was)
        emit modalChanged(true);
}

void ItemCanvas::releaseModal(const void* holder)
{
    const std::vector<PaintedItem*> before = belowModal();
    if (!modalFloors_.remove(holder))
        return;
    const std::vector<PaintedItem*> after = belowModal();
    QAccessible::State disabled;
    disabled.disabled = true;
    for (PaintedItem* item : before)
        if (std::find(after.begin(), after.end(), item) == after.end())
            tellState(item, disabled);
    itemsChanged();
    if (!isModal())
        emit modalChanged(false);
}

int ItemCanvas::modalFloor() const
{
    int floor = std::numeric_limits<int>::min();
    for (const int held : modalFloors_)
        floor = std::max(floor, held);
    return floor;
}

bool ItemCanvas::isBelowModal(const PaintedItem* item) const
{
    return item && isModal() && item->z_ < modalFloor();
}

std::vector<PaintedItem*> ItemCanvas::belowModal() const
{
    std::vector<PaintedItem*> below;
    if (!isModal() || !QAccessible::isActive())
        return below;
    const int floor = modalFloor();
    for (const auto& item : items_)
        if (item->z_ < floor && item->isListed() && item->isLive())
            below.push_back(item.get());
    return below;
}

PaintedItem* ItemCanvas::firstInTabOrder(const std::function<bool(PaintedItem*)>& passed) const
{
    for (PaintedItem* item : tabOrder())
        if (!passed(item))
            return item;
    return nullptr;
}

bool ItemCanvas::tabsBefore(const PaintedItem* a, const PaintedItem* b)
{
    // An anchored item takes its anchor's place, just after it.
    const PaintedItem* placeA = a->tabAnchor_ ? a->tabAnchor_ : a;
    const PaintedItem* placeB = b->tabAnchor_ ? b->tabAnchor_ : b;
    if (placeA != placeB)
        return placeA->tabPriority_ != placeB->tabPriority_ ? placeA->tabPriority_ < placeB->tabPriority_
                                                            : placeA->order_ < placeB->order_;
    if (bool(a->tabAnchor_) != bool(b->tabAnchor_))
        return !a->tabAnchor_;
    return a->order_ < b->order_;
}

std::vector<PaintedItem*> ItemCanvas::tabOrder() const
{
    const int floor = modalFloor();
    std::vector<PaintedItem*> order;
    for (const auto& item : items_)
        if (item->visible_ && item->takesFocus() && item->z_ >= floor)
            order.push_back(item.get());
    std::sort(order.begin(), order.end(), &ItemCanvas::tabsBefore);
    return order;
}

std::vector<PaintedItem*> ItemCanvas::accessibleItems() const
{
    std::vector<PaintedItem*> listed;
    for (const auto& item : items_)
        if (item->visible_ && (item->isPressable() || !item->accessibleName().isEmpty()))
            listed.push_back(item.get());
    std::sort(listed.begin(), listed.end(), [](const PaintedItem* a, const PaintedItem* b) { return a->order_ < b->order_; });
    return listed;
}

std::vector<PaintedItem*> ItemCanvas::accessibleChildren(const PaintedItem* holder) const
{
    std::vector<PaintedItem*> children;
    for (PaintedItem* item : accessibleItems())
        if (accessibleHolder(item) == holder)
            children.push_back(item);
    return children;
}

PaintedItem* ItemCanvas::accessibleHolder(const PaintedItem* item) const
{
    PaintedItem* holder = item ? item->accessibleParent_ : nullptr;
    while (holder && (holder->canvas_ != this || !holder->isListed()))
        holder = holder->canvas_ == this ? holder->accessibleParent_ : nullptr;
    return holder;
}

PaintedItem* ItemCanvas::accessibleHolder(const QWidget* field) const
{
    PaintedItem* holder = heldFields_.value(field);
    if (!holder || holder->canvas_ != this)
        return nullptr;
    return holder->isListed() ? holder : accessibleHolder(holder);
}

QList<QLineEdit*> ItemCanvas::heldFields(const PaintedItem* holder) const
{
    QList<QLineEdit*> fields;
    // Among the canvas's children, in their order.
    for (QObject* child : children())
        if (auto* field = qobject_cast<QLineEdit*>(child); field && holder && accessibleHolder(field) == holder)
            fields << field;
    return fields;
}

void ItemCanvas::setAccessibleParent(QLineEdit* field, PaintedItem* holder)
{
    if (!holder) {
        heldFields_.remove(field);
    } else {
        if (!heldFields_.contains(field))
            connect(field, &QObject::destroyed, this, [this, field] { heldFields_.remove(field); });
        heldFields_.insert(field, holder);
    }
    // An interface made before (a name given to the field, told to a reader
    // listening) names its parent as it was: it goes, and the next one asked
    // for is made as the field is held now.
    QAccessibleInterface* met = QAccessible::queryAccessibleInterface(field);
    if (met && (dynamic_cast<HeldFieldAccessible*>(met) != nullptr) != (holder != nullptr)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    }
}

QAccessibleInterface* ItemCanvas::accessibleRow(PaintedItem* item, int row) const
{
    if (!item || item->canvas_ != this || row < 0 || row >= item->accessibleRowCount())
        return nullptr;
    const std::pair<const PaintedItem*, quint64> key{item, item->accessibleRow(row).key};
    auto id = rowIds_.value(key);
    if (!id) {
        id = QAccessible::registerAccessibleInterface(
            new PaintedRowAccessible(const_cast<ItemCanvas*>(this), item, key.second));
        rowIds_.insert(key, id);
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* ItemCanvas::accessibleItem(PaintedItem* item) const
{
    if (!item || item->canvas_ != this)
        return nullptr;
    auto id = accessibleIds_.value(item);
    if (!id) {
        id = QAccessible::registerAccessibleInterface(new PaintedItemAccessible(const_cast<ItemCanvas*>(this), item));
        accessibleIds_.insert(item, id);
    }
    return QAccessible::accessibleInterface(id);
}

void ItemCanvas::setFocusedItem(PaintedItem* item)
{
    if (item == focused_)
        return;
    // Space held on the item that had the keyboard presses nothing now.
    if (keyHeld_)
        releaseKey();
    ++focusSerial_;
    PaintedItem* before = focused_;
    focused_ = item;
    QAccessible::State focusState;
    focusState.focused = true;
    if (before) {
        before->changed();
        // Still on the canvas: one going away is told gone instead.
        if (hasFocus() && !comingIn_ && before->canvas_ == this && before->isListed())
            tellState(before, focusState);
    }
    if (item) {
        item->changed();
        if (hasFocus() && !comingIn_)
            tellFocus();
    }
}

void ItemCanvas::paintUnder(QPainter&, const QRegion&) {}

void ItemCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    const PaintingRegion painting(this, region);
    paintUnder(painter, region);
    for (PaintedItem* item : stacked()) {
        if (!item->visible_ || !item->painted_ || !region.intersects(item->paintedRect().toAlignedRect().adjusted(-1, -1, 1, 1)))
            continue;
        painter.save();
        item->paint(painter);
        painter.restore();
    }
    if (focusRingShown_ && focused_ && focused_->visible_ && focused_->painted_ && hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tessaly::Colors::accentText(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(focused_->rect().adjusted(1, 1, -1, -1), 4, 4);
    }
}

void ItemCanvas::hoverAt(const QPointF& point)
{
    PaintedItem* now = itemAt(point);
    if (now == hovered_)
        return;
    if (hovered_)
        hovered_->setHovered(false);
    hovered_ = now;
    if (now)
        now->setHovered(true);
    if (now)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ItemCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (pressed_) {
        pressed_->mouseDragged(at);
        // An auto-repeating button repeats while the pointer holding it is
        // over it, and comes back to it as the pointer does.
        if (pressed_->isLive() && pressed_->autoRepeat_) {
            const bool over = itemAt(at) == pressed_;
            if (!over)
                repeat_.stop();
            else if (!repeat_.isActive())
                startRepeat(pressed_);
        }
    }
    hoverAt(at);
    // Unpressed, the pointer over an item that takes it (a list's scroll bar).
    PaintedItem* over = pressed_ ? pressed_ : pointerItemAt(at);
    if (over && over->isLive())
        over = nullptr;
    if (pointed_ && pointed_ != over)
        std::exchange(pointed_, nullptr)->pointerLeft();
    if (over && !pressed_) {
        pointed_ = over;
        over->pointerMoved(at);
    }
    BaseView::mouseMoveEvent(event);
}

void ItemCanvas::startRepeat(PaintedItem* item)
{
    repeat_.start(PaintedItem::autoRepeatDelay, PaintedItem::autoRepeatInterval, [this, item] {
        // Still held, by the mouse over it or by Space.
        if (item != keyHeld_ && item != pressed_)
            return false;
        item->press();
        return true;
    });
}

void ItemCanvas::releaseKey()
{
    PaintedItem* held = std::exchange(keyHeld_, nullptr);
    if (!pressed_)
        repeat_.stop();
    if (!held)
        return;
    QAccessible::State down;
    down.pressed = true;
    if (held->canvas_ == this && held->isListed())
        tellState(held, down);
    held->changed();
}

void ItemCanvas::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? pointerItemAt(event->position()) : nullptr;
    if (pressed_ && !pressed_->isLive()) {
        // Held, not pressed: it keeps no focus and is no button.
        pressed_->mouseDown(event->position());
        event->accept();
        return;
    }
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (pressed_) {
        QAccessible::State down;
        down.pressed = true;
        tellState(pressed_, down);
        // An item may look pressed while held.
        pressed_->changed();
        focusRingShown_ = false;
        setFocusedItem(pressed_);
        if (pressed_->autoRepeat_)
            startRepeat(pressed_);
        pressed_->mouseDown(event->position());
        event->accept();
        return;
    }
    BaseView::mousePressEvent(event);
}

void ItemCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    PaintedItem* pressed = pressed_;
    pressed_ = nullptr;
    if (!keyHeld_)
        repeat_.stop();
    if (pressed)
        pressed->mouseUp(event->position());
    if (pressed && !pressed->isLive()) {
        event->accept();
        return;
    }
    if (pressed) {
        QAccessible::State down;
        down.pressed = true;
        tellState(pressed, down);
        pressed->changed();
    }
    // A press counts where it started and ended on the same item.
    if (pressed && event->button() == Qt::LeftButton && itemAt(event->position()) == pressed) {
        event->accept();
        pressed->press();
        return;
    }
    BaseView::mouseReleaseEvent(event);
}

void ItemCanvas::enterEvent(QEnterEvent* event)
{
    // A pointer already resting where the canvas comes under it (a window
    // opened there) lights what it rests on, as a widget's enter event would.
    hoverAt(event->position());
    BaseView::enterEvent(event);
}

void ItemCanvas::leaveEvent(QEvent* event)
{
    if (pointed_ && !pressed_)
        std::exchange(pointed_, nullptr)->pointerLeft();
    if (hovered_) {
        hovered_->setHovered(false);
        hovered_ = nullptr;
        unsetCursor();
    }
    BaseView::leaveEvent(event);
}

void ItemCanvas::keyPressEvent(QKeyEvent* event)
{
    // An item taking keys of its own (a slider) takes their repeats too.
    if (focused_ && focused_->takesFocus() && focused_->keyPressed(*event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (focused_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        // A key held down sends its press again and again: a button takes
        // the first one only.
        if (event->isAutoRepeat())
            return;
        if (key != Qt::Key_Space) {
            focused_->press();
            return;
        }
        // Space holds the button down; it is pressed as the key comes up.
        if (!focused_->isLive())
            return;
        keyHeld_ = focused_;
        QAccessible::State down;
        down.pressed = true;
        tellState(keyHeld_, down);
        keyHeld_->changed();
        if (keyHeld_->autoRepeat_)
            startRepeat(keyHeld_);
        return;
    }
    BaseView::keyPressEvent(event);
}

void ItemCanvas::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || !keyHeld_) {
        BaseView::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    PaintedItem* held = keyHeld_;
    releaseKey();
    if (held == focused_ && held->isLive())
        held->press();
}

void ItemCanvas::wheelEvent(QWheelEvent* event)
{
    if (PaintedItem* item = pointerItemAt(event->position()); item && item->wheeled(*event)) {
        event->accept();
        return;
    }
    BaseView::wheelEvent(event);
}

void ItemCanvas::focusInEvent(QFocusEvent* event)
{
    const auto order = tabOrder();
    const Qt::FocusReason reason = event->reason();
    focusRingShown_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    // The item chosen is told once, in place of the canvas (below).
    comingIn_ = true;
    if (!order.empty() && (reason == Qt::TabFocusReason || !focused_))
        setFocusedItem(order.front());
    else if (!order.empty() && reason == Qt::BacktabFocusReason)
        setFocusedItem(order.back());
    comingIn_ = false;
    // The focus shows on one item: QWidget's own handler would repaint the
    // whole canvas, at every turn the keyboard comes and goes.
    if (focused_)
        focused_->changed();
    // The focus Qt tells of the canvas once this handler is done is told as
    // the item's: a reader hears one focus, the button's.
    if (focused_ && QAccessible::isActive()) {
        disarmFocusSwap();
        FocusSwap& swap = focusSwap();
        swap.canvas = this;
        swap.armed = true;
        swap.previous = QAccessible::installUpdateHandler(&ItemCanvas::swapCanvasFocus);
        // Should Qt tell nothing after all, nothing stays swapped.
        QMetaObject::invokeMethod(this, [] { disarmFocusSwap(); }, Qt::QueuedConnection);
    }
    event->accept();
}

void ItemCanvas::focusOutEvent(QFocusEvent* event)
{
    // As a button losing the keyboard with Space down: no press follows.
    if (keyHeld_)
        releaseKey();
    if (focused_)
        focused_->changed();
    event->accept();
}

bool ItemCanvas::event(QEvent* event)
{
    // The canvas's own tool tip, if any, stands where no item has one.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PaintedItem* item = toolTipAt(help->pos())) {
            QToolTip::showText(help->globalPos(), item->toolTip(), this, item->rect().toAlignedRect());
            return true;
        }
    }
    return BaseView::event(event);
}

bool ItemCanvas::focusNextPrevChild(bool next)
{
    // Tab walks the items first, then leaves the canvas for the next control;
    // under a popup it goes round the popup's items.
    if (hasFocus()) {
        const auto order = tabOrder();
        if (isModal() && !order.empty()) {
            const auto at = std::find(order.begin(), order.end(), focused_);
            const auto count = std::ptrdiff_t(order.size());
            const std::ptrdiff_t index = at == order.end() ? (next ? 0 : count - 1)
                                                           : ((at - order.begin()) + (next ? 1 : count - 1)) % count;
            focusRingShown_ = true;
            setFocusedItem(order[std::size_t(index)]);
            return true;
        }
        const auto at = std::find(order.begin(), order.end(), focused_);
        if (at != order.end()) {
            const auto step = next ? at + 1 : at;
            if (next && step != order.end()) {
                focusRingShown_ = true;
                setFocusedItem(*step);
                return true;
            }
            if (!next && step != order.begin()) {
                focusRingShown_ = true;
                setFocusedItem(*(step - 1));
                return true;
            }
        }
    }
    const bool moved = BaseView::focusNextPrevChild(next);
    // No other control in the window takes the keyboard (the text fields
    // hidden between turns): Qt's chain came back to the canvas, which it
    // had already, and nothing moved. Tab goes round the items instead.
    if (hasFocus()) {
        const auto order = tabOrder();
        if (!order.empty()) {
            focusRingShown_ = true;
            setFocusedItem(next ? order.front() : order.back());
            return true;
        }
    }
    return moved;
}

} // namespace varnel

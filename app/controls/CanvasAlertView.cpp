/*
 * Copies an alert's layout and texts into items of a canvas popup when constructed; afterwards
 * only the countdown is updated, through setCountdown(). Button presses and Escape go back to the
 * alert, which stays the one that acts on them.
 */
#include "app/controls/CanvasAlertView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "engine/foundation/Fonts.h"

namespace varnel {

namespace {

// The alert's texts wrap within the box and are shown whole: the box was
// sized for them.
const Qt::Alignment wrapped = Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap);

std::unique_ptr<TextItem> line(const QString& text, qreal fontSize)
{
    auto item = std::make_unique<TextItem>(QColor(Qt::white), wrapped);
    item->setFont(tessaly::Fonts::customFont(fontSize));
    item->setText(text);
    return item;
}

} // namespace

CanvasAlertView::CanvasAlertView(ItemCanvas& canvas, int z, OstrelAlertView& alert)
    : CanvasPopup(canvas, QSizeF(OstrelAlertView::width, alert.effectiveHeight()), z)
    , layout_(alert.layout())
    , title_(addToBox(line(alert.popupTitle().value_or(QString()), 15)))
{
    if (alert.expireDuration())
        time_ = addToBox(line(alert.countdownText(), 14));
    text_ = addToBox(line(alert.descriptionText().value_or(QString()), 14));
    // The alert may be destroyed while this view remains; the closures then find a null pointer
    // and do nothing.
    QPointer<OstrelAlertView> owner(&alert);
    const QStringList titles = alert.actionTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = addToBox(std::make_unique<ButtonItem>());
        button->setImage(SkinImages::ctaMain());
        button->setTitle(titles.at(i), Qt::white, 13);
        button->setPressAction([owner, i] {
            if (owner)
                owner->pressAction(i);
        });
        buttons_ << button;
    }
    for (PokerTextField* field : alert.textfields()) {
        // Must come before addField(), which files a line edit under the dialog for screen readers
        // only if the canvas is its parent. The popup's picture also leaves out fields with
        // another parent.
        field->setParent(&canvas);
        addField(field);
    }
    // Return presses the last button: of two, the one at index 1.
    if (!buttons_.isEmpty())
        setDefaultItem(buttons_.last());
    // Without a handler, Escape would just hide this popup and the alert would not hear of it.
    setEscapeHandler([owner] {
        if (owner)
            owner->escape();
    });
    setAccessibleName(alert.accessibleName());
}

CanvasAlertView::~CanvasAlertView()
{
    // The fields were the alert's; they leave the canvas with the view.
    for (const QPointer<QWidget>& field : fields())
        delete field.data();
}

void CanvasAlertView::setCountdown(const QString& text)
{
    if (!time_)
        return;
    time_->setText(text);
    // During the fade in a picture stands for the items, so it has to be taken again to show the
    // new time.
    retake();
}

void CanvasAlertView::layoutBox(const QRect& box)
{
    // The layout counts from the box's corner: with the box at (100, 50), a rectangle at (10, 20)
    // lands at (110, 70).
    const QPoint at = box.topLeft();
    title_->setRect(layout_.title.translated(at));
    if (time_)
        time_->setRect(layout_.time.translated(at));
    text_->setRect(layout_.text.translated(at));
    // Stops at the shorter list, so a button without a place in the layout is left where it is.
    for (qsizetype i = 0; i < buttons_.size() && i < layout_.buttons.size(); ++i)
        buttons_.at(i)->setRect(layout_.buttons.at(i).translated(at));
    const QList<QPointer<QWidget>>& shown = fields();
    for (qsizetype i = 0; i < shown.size() && i < layout_.fields.size(); ++i)
        if (shown.at(i))
            shown.at(i)->setGeometry(layout_.fields.at(i).translated(at));
}

} // namespace varnel

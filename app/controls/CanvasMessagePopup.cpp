/*
 * Shows one notice at a time in a canvas popup, with the box and text area taken from
 * OstrelMessagePopup. present() swaps the texts, lays them out again if the popup is already up,
 * and shows it; the title's height decides where the message starts.
 */
#include "app/controls/CanvasMessagePopup.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QFontMetrics>

namespace varnel {

namespace {

const Qt::Alignment wrapped = Qt::Alignment::fromInt(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);

std::unique_ptr<TextItem> line(const QString& text, const QFont& font)
{
    auto item = std::make_unique<TextItem>(QColor(Qt::white), wrapped);
    item->setFont(font);
    item->setText(text);
    return item;
}

} // namespace

CanvasMessagePopup::CanvasMessagePopup(ItemCanvas& canvas, int z)
    : CanvasPopup(canvas, OstrelMessagePopup::boxSize, z)
    , title_(addToBox(line(QString(), tessaly::Fonts::customBoldFont(16))))
    , message_(addToBox(line(QString(), tessaly::Fonts::customFont(14))))
    , ok_(addToBox(std::make_unique<ButtonItem>()))
{
    ok_->setImage(SkinImages::ctaMain());
    // Gives the button its first title; later calls come from the base's language listener.
    localize();
    ok_->setPressAction([this] { hide(); });
    setDefaultItem(ok_);
}

void CanvasMessagePopup::localize()
{
    ok_->setTitle(tessaly::LocalizationKeys::ok(), Qt::white, 15);
    retake();
}

void CanvasMessagePopup::present(const QString& title, const QString& message)
{
    title_->setText(title);
    message_->setText(message);
    setAccessibleName(OstrelMessagePopup::accessibleName(title, message));
    // show() returns at once for a popup already showing, so the new texts are laid out here. This
    // follows setText() because the title's height is measured from its text.
    if (isShowing() && canvas())
        layoutBox(box());
    retake();
    show();
}

void CanvasMessagePopup::layoutBox(const QRect& box)
{
    const QRect text = OstrelMessagePopup::textRect(box.size()).translated(box.topLeft());
    // At least a line, as the markup's: an empty title still opens it.
    const int titleHeight =
        std::max(title_->heightForWidth(text.width()), QFontMetrics(title_->font()).lineSpacing());
    title_->setRect(QRect(text.left(), text.top(), text.width(), titleHeight));
    // The markup's blank line between the two.
    const int messageTop = text.top() + titleHeight + QFontMetrics(message_->font()).lineSpacing();
    // QRect's bottom() is one less than top plus height, hence the 1: an area from 20, 100 high,
    // has bottom 119 and leaves 120 - 56 = 64. A title that fills the area leaves 0, not a
    // negative height.
    message_->setRect(QRect(text.left(), messageTop, text.width(), std::max(0, text.bottom() + 1 - messageTop)));
    ok_->setRect(OstrelMessagePopup::okRect(box.size()).translated(box.topLeft()));
    retake();
}

} // namespace varnel

/*
 * Builds a miniature table from a picture, a centre label and, for each cell index, a chip widget
 * and a seat widget. chips_, playerCells_ and chipCentres_ share that index, and LobbyPreviewSeats
 * supplies the positions for the current size. placeChip is reached from resizeEvent, when the
 * centres move, and from setChipAmount, when the chip's width may change.
 */
#include "app/lobby/MiniGameContainerView.h"

#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/LobbyPreviewSeats.h"
#include "app/lobby/MiniChipView.h"
#include "app/lobby/MiniPlayerCell.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

namespace {

constexpr int chipHeight = 14;
constexpr qreal chipFontSize = 9;

} // namespace

// Qt stacks later siblings higher, so the picture is created first. centerLabel_ is declared
// before it and would end up underneath if it were created in the initialiser list, so it starts
// as null.
MiniGameContainerView::MiniGameContainerView(QWidget* parent)
    : BaseView(parent),
      centerLabel_(nullptr),
      backgroundImageView_(new AspectFillImage(SkinImages::named(QStringLiteral("custom_lobby_preview_table")), this))
{
    centerLabel_ = new LabelText(this);
    centerLabel_->setTextFormat(Qt::RichText);
    centerLabel_->setAlignment(Qt::AlignCenter);
    for (int index = 0; index < LobbyPreviewSeats::cellCount; ++index) {
        // The chips first, so that the seat lies over them.
        auto* chip = new MiniChipView(this);
        chip->setTag(index);
        chip->setChipSize(chipHeight);
        chip->setObjectName(QStringLiteral("miniChips%1").arg(QChar(u'a' + index)));
        chips_ << chip;
        auto* cell = new MiniPlayerCell(this);
        cell->setCellPosition(tessaly::CellPosition(index));
        cell->setTag(index);
        cell->setObjectName(QStringLiteral("miniSeat%1").arg(QChar(u'a' + index)));
        playerCells_ << cell;
    }
}

void MiniGameContainerView::setBuyInRange(const QString& range)
{
    const QFont caption = tessaly::Fonts::customFont(11);
    const QFont bold = tessaly::Fonts::customBoldFont(11);
    // The arguments are filled in one pass, so a "%1" inside the range stays as text. Each is
    // escaped because the label reads rich text.
    centerLabel_->setText(
        QStringLiteral("<div align=\"center\"><span style=\"font-family:'%1'; font-size:11pt; color:gray\">%5"
                       "<br></span><span style=\"font-family:'%2'; font-size:11pt; font-weight:bold; color:%3\">%4</span></div>")
            .arg(caption.family().toHtmlEscaped(), bold.family().toHtmlEscaped(), tessaly::Colors::accentText().name(),
                 range.toHtmlEscaped(), tessaly::LocalizationKeys::buyInRange().toHtmlEscaped()));
    centerLabel_->setAccessibleName(tessaly::LocalizationKeys::buyInRange() + u' ' + range);
}

void MiniGameContainerView::setChipAmount(int cell, qint64 amount, const std::optional<tessaly::Currency>& currency)
{
    if (cell < 0 || cell >= chips_.size())
        return;
    chips_.at(cell)->setAmount(amount, chipFontSize, currency);
    placeChip(cell);
}

// Needs a valid cell index. A cell without a centre, as before the first resize, hides its chip.
// Otherwise the badge is centred on the point: 30 wide at (100, 50), it starts at (85, 43).
void MiniGameContainerView::placeChip(int cell)
{
    MiniChipView* chip = chips_.at(cell);
    const auto& centre = chipCentres_[size_t(cell)];
    if (!centre) {
        chip->hide();
        return;
    }
    const QSizeF badge(chip->preferredWidth(), chipHeight);
    chip->setGeometry(QRectF(*centre - QPointF(badge.width() / 2, badge.height() / 2), badge).toRect());
    chip->show();
}

void MiniGameContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    backgroundImageView_->setGeometry(rect());
    const auto rects = LobbyPreviewSeats::cellRects(size());
    for (int index = 0; index < playerCells_.size(); ++index)
        playerCells_.at(index)->setGeometry(rects[size_t(index)].toRect());
    chipCentres_ = LobbyPreviewSeats::chipCentres(size());
    for (int index = 0; index < chips_.size(); ++index)
        placeChip(index);
    const QSize label(qMin(width(), 180), 40);
    // The label's middle lies 24 pixels above the view's. In a view of 300 by 200 it is 180 by 40
    // at (60, 56).
    centerLabel_->setGeometry((width() - label.width()) / 2, height() / 2 - 24 - label.height() / 2, label.width(),
                              label.height());
}

} // namespace varnel

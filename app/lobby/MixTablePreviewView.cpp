/*
 * Lists the games a mixed table rotates through and hides itself for other variants. updateView
 * fills the rows from the entry's details or, while these are absent, shows a loading text and
 * emits detailsWanted. requested_ keeps the ids already asked for until detailsArrived removes
 * them. Neither setTable nor detailsArrived redraws, so updateView has to be called after them for
 * the view to change.
 */
#include "app/lobby/MixTablePreviewView.h"

#include "app/controls/FiveLabelView.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/PanelRowDelegate.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/lobby/PreviewMoney.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Notification.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/foundation/Variant.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/MixTablesDetails.h"

#include <QListView>
#include <QLocale>

namespace varnel {

MixTablePreviewView::MixTablePreviewView(QWidget* parent)
    : LobbySubView(parent),
      headerRow_(new FiveLabelView(topHeaderView())),
      rotationLabel_(new LabelText(this)),
      rotationModel_(new PanelRowsModel(this))
{
    setObjectName(QStringLiteral("mixTablePreview"));
    ViewLayer::of(this).setCornerRadius(8);
    ViewLayer::of(this).setClipsToBounds(true);
    topHeaderView()->setBackgroundColor(Qt::transparent);
    ViewLayer::addGradient(topHeaderView(), ViewLayer::gradientName, true);
    // The rows' wide-first-column look.
    headerRow_->setUseFirstBig(true);
    headerRow_->layoutLabels();
    // Given as a function, so each call looks the texts up in the language then in use.
    headerRow_->setHeaderTexts([] {
        using Keys = tessaly::LocalizationKeys;
        return QStringList{Keys::variant(), Keys::limit(), Keys::blinds(), Keys::ante(),
                           tessaly::clean(QStringLiteral("TEXT.BRINGIN"))};
    });
    rotationLabel_->setFont(tessaly::Fonts::customFont(13));
    rotationLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    rotationLabel_->setAlignment(Qt::AlignCenter);
    tableView_ = PanelRowDelegate::makeListView(PanelRowDelegate::Layout::rotation, rotationModel_, QString(), this);
    tableView_->setObjectName(QStringLiteral("mixRotationList"));
    addListener(tessaly::NotificationNames::recievedMixTableDetails, &MixTablePreviewView::detailsArrived);
    tableView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.MIXTABLE")));
    // Stays hidden until updateView finds a mixed table.
    hide();
}

void MixTablePreviewView::localize()
{
    tableView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.MIXTABLE")));
    // The rows and the rotation label contain translated words, so they are built again from the
    // entry.
    if (table_)
        updateView();
}

QString MixTablePreviewView::fractionText(qint64 units, qint64 multiplier)
{
    if (units == 0)
        return QStringLiteral("-");
    // A multiplier of 0 or less counts as 1, which avoids a division by zero. With multiplier 100,
    // 50 units give "0.5" and 200 units give "2.0".
    const double value = double(units) / double(qMax<qint64>(1, multiplier));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers come out without a point and get ".0"; a text in exponent form is left as it
    // is.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// Returns the texts in the order of the header's columns. An unknown variant leaves just the
// number, such as "3." for index 2, and an unknown limit an empty text, so the later columns keep
// their places. The second blind is twice the first: 50 units at multiplier 100 are 0.5 and 1.
QStringList MixTablePreviewView::rowTexts(const tessaly::MixTableRotation& step, int index, qint64 multiplier)
{
    const double blind = double(step.blind) / double(qMax<qint64>(1, multiplier));
    const std::optional<tessaly::Variant> variant = tessaly::variantFrom(step.variant);
    const std::optional<tessaly::LimitType> limit = tessaly::limitTypeFrom(step.limit);
    return {QString::number(index + 1) + u'.' + (variant ? tessaly::getStringName(*variant) : QString()),
            limit ? tessaly::getString(*limit) : QString(),
            tessaly::AmountText::stringToShowWholeNumber(blind) + u'/' +
                tessaly::AmountText::stringToShowWholeNumber(blind * 2),
            fractionText(step.ante, multiplier), fractionText(step.bringIn, multiplier)};
}

void MixTablePreviewView::updateView()
{
    if (!table_ || table_->newVariant() != tessaly::Variant2::MixTable) {
        hide();
        return;
    }
    show();
    QList<QStringList> rows;
    if (table_->mixTablesDetails) {
        rotationLabel_->setText(tessaly::TextHelpers::counted(
            table_->mixTablesDetails->rotateEvery,
            {tessaly::clean(QStringLiteral("TEXT.ROTATION.ONE")), tessaly::clean(QStringLiteral("TEXT.ROTATION.FEW")),
             tessaly::clean(QStringLiteral("TEXT.ROTATION.MANY")), tessaly::clean(QStringLiteral("TEXT.ROTATION.OTHER"))}));
        const std::optional<tessaly::Currency> currency = PreviewMoney::currencyOf(table_.get());
        // Without a currency the amounts are shown undivided.
        const qint64 multiplier = currency ? currency->multiplier : 1;
        const auto& steps = table_->mixTablesDetails->tables;
        for (size_t index = 0; index < steps.size(); ++index)
            rows << rowTexts(steps[index], int(index), multiplier);
    } else {
        rotationLabel_->setText(tessaly::clean(tessaly::LocalizationKeys::loading()));
        // One request per table while its answer is on the way.
        if (!requested_.contains(table_->id)) {
            // Entered before the signal, so a slot that calls updateView at once does not ask
            // again.
            requested_.insert(table_->id);
            emit detailsWanted(table_->id);
        }
    }
    // While the details are absent the rows are empty, which clears those of the table shown
    // before.
    rotationModel_->setRows(rows);
}

void MixTablePreviewView::detailsArrived(const tessaly::Notification& notification)
{
    // Other payloads are ignored. Once the id is removed, an updateView that still finds no
    // details asks again.
    if (notification.object.canConvert<tessaly::MixTablesDetails>())
        requested_.remove(notification.object.value<tessaly::MixTablesDetails>().tableID);
}

void MixTablePreviewView::resizeEvent(QResizeEvent* event)
{
    LobbySubView::resizeEvent(event);
    const int w = width();
    headerRow_->setGeometry(2, 0, qMax(0, w - 4), headerHeight);
    const int labelHeight = rotationLabel_->sizeHint().height();
    rotationLabel_->setGeometry(0, height() - 4 - labelHeight, w, labelHeight);
    // The list runs 4 pixels into the label's area. At height 200 with a label 16 high, the label
    // starts at 180 and the list ends at 184.
    tableView_->setGeometry(0, headerHeight, w, qMax(0, rotationLabel_->y() + 4 - headerHeight));
}

} // namespace varnel

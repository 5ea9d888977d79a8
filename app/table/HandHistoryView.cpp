/*
 * Shows the recent hands in a list and turns a pick, or a number typed in a second popup, into one
 * replay signal. Lists arrive through a bus listener, which rebuilds the model and finds the
 * selected hand again by its number. The list's selection model drives the selected row, and that
 * row alone decides whether Open is enabled and which hand it sends. The current row, where the
 * keyboard stands, is kept apart from the selection, so a hand can be current without being
 * picked.
 */
#include "app/table/HandHistoryView.h"

#include "app/controls/Button.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/table/EnterAHandIDPopup.h"
#include "app/table/HandHistoryCell.h"
#include "app/table/HandHistoryModel.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"

#include <QItemSelectionModel>
#include <QJsonObject>
#include <QListView>

#include <algorithm>
#include <optional>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

const QString className = QStringLiteral("HandHistoryView");

} // namespace

HandHistoryView::HandHistoryView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , table_(new QListView(containerView()))
    , model_(new HandHistoryModel(this))
    , openButton_(new Button(containerView()))
    , closeButton_(new Button(containerView()))
    , searchButton_(new Button(containerView()))
    , enterAHandIdPopup_(new EnterAHandIDPopup(QSizeF(160, 120)))
{
    setObjectName(QStringLiteral("handHistoryPopup"));
    enterAHandIdPopup_->setParent(this);
    // The qualified name runs QWidget's own hide, not one that a popup class may declare.
    enterAHandIdPopup_->QWidget::hide();
    connect(enterAHandIdPopup_, &EnterAHandIDPopup::replayRequested, this, &HandHistoryView::replayRequested);

    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setActionHandler([this] { hide(); });
    openButton_->applyType(MacButtonType::destructive);
    // No row is selected yet; from here on setSelectedRow keeps the button in step with the
    // selection.
    openButton_->setEnabled(false);
    openButton_->setActionHandler([this] { openTapped(); });
    searchButton_->setBgImage(SkinImages::ctaAccent());
    searchButton_->setActionHandler([this] { replayer(); });

    table_->setObjectName(QStringLiteral("handHistoryList"));
    table_->setModel(model_);
    table_->setItemDelegate(new HandHistoryCell(table_));
    table_->setUniformItemSizes(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setFrameShape(QFrame::NoFrame);
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Base, tessaly::Colors::greyBgLight());
    table_->setPalette(palette);
    ViewLayer::setCornerRadius(table_, 10);
    // This has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        setSelectedRow(rows.isEmpty() ? -1 : rows.first().row());
    });
    // The activated row is taken over before opening, so the hand sent is the one activated even
    // if the selection has not followed it.
    const auto open = [this](const QModelIndex& index) {
        if (index.isValid())
            setSelectedRow(index.row());
        openTapped();
    };
    // A double click on a hand, or Return on it (once each: the list
    // tells a double click as an activation too).
    connect(table_, &QAbstractItemView::activated, this, open);

    addListener(tessaly::NotificationNames::handHistoryReceived,
                [this](const tessaly::Notification& notification) { loadHistory(notification.object); });
    // The panel outlives a login; the next one sees none of its hands.
    addListener(tessaly::NotificationNames::logout,
                [this](const tessaly::Notification&) { loadHistory(QVariant::fromValue(QJsonArray())); });
    localize();
    place();
}

HandHistoryView::~HandHistoryView()
{
    // Once shown over another view, the popup is that view's child and would not go with this one.
    // If its holder has already deleted it, the guarded pointer is null and the delete does
    // nothing.
    delete enterAHandIdPopup_.data();
}

EnterAHandIDPopup* HandHistoryView::enterAHandIdPopup() const
{
    return enterAHandIdPopup_.data();
}

void HandHistoryView::localize()
{
    closeButton_->setTitle(LocalizationKeys::closeLabel(), Qt::white, 12, 18);
    openButton_->setTitle(LocalizationKeys::openButton(), Qt::white, 12, 18);
    searchButton_->setTitle(LocalizationKeys::enterAHandId(), Qt::white, 12, 18);
    table_->setAccessibleName(LocalizationKeys::history());
    setAccessibleName(LocalizationKeys::history());
}

void HandHistoryView::loadHistory(const QVariant& list)
{
    // An empty array passes this test and clears the list, which is what logout relies on; a value
    // of another type leaves the present hands in place.
    if (list.metaType() != QMetaType::fromType<QJsonArray>())
        return;
    QList<tessaly::HandHistory> hands;
    for (const QJsonValue& element : list.toJsonArray()) {
        if (!element.isObject()) {
            tessaly::debugPrintPretty(className, QStringLiteral("A hand-history entry that is no object was skipped"));
            continue;
        }
        hands.append(tessaly::HandHistory(tessaly::JsonReader(element.toObject())));
    }
    // The selection is the hand, not its place: a new list keeps the hand
    // selected wherever it now stands, or selects nothing when it is gone,
    // so Open never replays a hand other than the one shown selected.
    const tessaly::HandHistory* selected = model_->rowAt(selectedRow_);
    // The number is copied out because the record belongs to the rows about to be replaced.
    const std::optional<qint64> selectedHand = selected ? std::optional<qint64>(selected->handNumber) : std::nullopt;
    QItemSelectionModel* selection = table_->selectionModel();
    // Clearing a selection fires selectionChanged, which sets the selected row to -1, so the hand
    // must be looked up before this.
    selection->clearSelection();
    model_->setRows(std::move(hands));
    selection->clearSelection();
    // With no current index left over from the old rows, keyboardOnAHand can put the keyboard on
    // the first hand when the selected one is gone.
    selection->clearCurrentIndex();
    // If hand 500 was selected at row 0 and the new list has two hands before it, it is found at
    // row 2 and selected there.
    const int row = selectedHand ? model_->rowOfId(*selectedHand) : -1;
    if (row >= 0)
        selection->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setSelectedRow(row);
    keyboardOnAHand();
    table_->viewport()->update();
}

void HandHistoryView::show(QWidget* host)
{
    OstrelPopup::show(host);
    // A list loaded before the popup opened may have no current hand yet.
    keyboardOnAHand();
}

void HandHistoryView::keyboardOnAHand()
{
    // A reader in the list hears a hand, not an empty list, as soon as
    // there is one: the first, current but not picked (Open waits for the
    // player's pick).
    if (!table_->currentIndex().isValid() && model_->rowCount() > 0)
        table_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void HandHistoryView::setSelectedRow(int row)
{
    selectedRow_ = row;
    // Row 0 is a valid pick, so only -1 disables the button.
    openButton_->setEnabled(selectedRow_ != -1);
}

void HandHistoryView::openTapped()
{
    // Also reached by activation, not just the button, so a row without a hand is turned away
    // here: nothing is sent and the popup stays open.
    const tessaly::HandHistory* hand = model_->rowAt(selectedRow_);
    if (!hand)
        return;
    emit replayRequested(hand->handNumber);
    hide();
}

void HandHistoryView::replayer()
{
    // The host is the view holding this popup, so the second one lies beside it, not inside it;
    // raise puts it on top. Without a host nothing opens.
    QWidget* host = parentWidget();
    if (!host || !enterAHandIdPopup_)
        return;
    enterAHandIdPopup_->show(host);
    enterAHandIdPopup_->raise();
}

void HandHistoryView::place()
{
    // At 234 by 400, Open is 210 by 38 at (12, 308). Close and search are each 99 wide at y 354,
    // from x 12 and x 123, with 12 between them. The list gets 230 by 300.
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    const QRect open(12, height - 54 - 38, width - 24, 38);
    openButton_->setGeometry(open);
    const int closeRight = width / 2 - 6;
    const QRect close(12, height - 8 - 38, closeRight - 12, 38);
    closeButton_->setGeometry(close);
    searchButton_->setGeometry(width - 12 - close.width(), close.top(), close.width(), close.height());
    // The list ends 8 points above the open button: its last row shows
    // whole, never cut under the button.
    table_->setGeometry(2, 0, width - 4, std::max(0, open.top() - 8));
}

} // namespace varnel

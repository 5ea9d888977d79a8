/*
 * Shows the user manager's casino games in a list and reports the one picked through a single
 * handler. The games are copied into the model at construction and again at each showing that
 * opens the popup. The list's selection signal keeps selectedRow_ current, and
 * handleDoubleClickTable() turns that row back into a game, whether a double-click or Qt's
 * activated signal led there. The list and the close button get their places from an event filter
 * on the container.
 */
#include "app/lobby/CasinoMacView.h"

#include "app/controls/Button.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/CasinoCell.h"
#include "app/lobby/CasinoListModel.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>

namespace varnel {

CasinoMacView::CasinoMacView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      table_(new QListView(containerView())),
      model_(new CasinoListModel(this)),
      closeButton_(new Button(containerView()))
{
    setObjectName(QStringLiteral("casinoPopup"));
    model_->setGames(tessaly::UserManager::shared().casinos);
    table_->setObjectName(QStringLiteral("casinoList"));
    table_->setModel(model_);
    // A view does not take ownership of its delegate, so the table is made its parent and deletes
    // it.
    table_->setItemDelegate(new CasinoCell(table_));
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    table_->setPalette(palette);
    table_->viewport()->setAutoFillBackground(false);
    // The selection model exists only once setModel() has run, so this connection has to follow
    // it.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        selectedRow_ = rows.isEmpty() ? -1 : rows.first().row();
    });
    connect(table_, &QListView::doubleClicked, this, [this] { handleDoubleClickTable(); });
    connect(table_, &QListView::activated, this, [this] { handleDoubleClickTable(); });

    closeButton_->setObjectName(QStringLiteral("casinoCloseButton"));
    closeButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaCancel()));
    closeButton_->setActionHandler([this] { hide(); });
    // The container is a widget of its own; its resizes reach this class only through the filter.
    containerView()->installEventFilter(this);
}

void CasinoMacView::show(QWidget* host)
{
    // A call while the popup is open keeps the list and the selection as they are.
    if (!isShowing()) {
        model_->setGames(tessaly::UserManager::shared().casinos);
        // When a model resets, Qt clears the selection without emitting selectionChanged, so the
        // row is cleared by hand.
        selectedRow_ = -1;
    }
    // Worded at each showing: the popup outlives a switch of language.
    setAccessibleName(tessaly::LocalizationKeys::casinoGames());
    table_->setAccessibleName(tessaly::LocalizationKeys::casinoGames());
    closeButton_->setTitle(tessaly::LocalizationKeys::closeLabel(), Qt::white, 15);
    OstrelPopup::show(host);
}

void CasinoMacView::handleDoubleClickTable()
{
    // Nothing is picked without a selection.
    const tessaly::CasinoInfo* game = model_->gameAt(selectedRow_);
    if (!game)
        return;
    // Copied because the pointer leads into the model's list, which the handler may cause to be
    // replaced.
    const tessaly::CasinoInfo chosen = *game;
    if (onSelectedItem_)
        onSelectedItem_(chosen);
    hide();
}

bool CasinoMacView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == containerView() && event->type() == QEvent::Resize) {
        const QRect box = containerView()->rect();
        // In a container of 300 by 420 the list is 296 by 330 and ends at 360; the button starts
        // at 372 and ends 8 above the bottom edge.
        table_->setGeometry(2, 30, qMax(0, box.width() - 4), qMax(0, box.height() - 30 - 60));
        closeButton_->setGeometry(20, box.height() - 8 - 40, qMax(0, box.width() - 40), 40);
    }
    return OstrelPopup::eventFilter(watched, event);
}

} // namespace varnel

/*
 * Shows the selected table's waiting list and turns button presses into requests to join or leave
 * it. setTable stores the entry, tableChanged copies its names into listArray_, and reloadList
 * derives the rows, the centre text and the button from them. joinToggle changes no names itself:
 * it records the request in request_ and emits waitingListToggled, and the names change when a
 * later setTable brings a new list. request_ also holds reloadList as its callback.
 */
#include "app/lobby/LobbyWaitingView.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/PanelRowDelegate.h"
#include "app/lobby/PanelRowsModel.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QListView>

namespace varnel {

using tessaly::LocalizationKeys;

LobbyWaitingView::LobbyWaitingView(QWidget* parent)
    : BaseView(parent),
      topHeaderView_(new BaseView(this)),
      titleLabel_(new LabelText(topHeaderView_)),
      namesModel_(new PanelRowsModel(this)),
      centerLabel_(new LabelText(this)),
      joinButton_(new Button(this)),
      request_(this, [this] { reloadList(); })
{
    setObjectName(QStringLiteral("lobbyWaitingList"));
    setBackgroundColor(tessaly::Colors::greyBgLight());
    ViewLayer::roundCornersIfNeeded(topHeaderView_);
    ViewLayer::addGradient(topHeaderView_, ViewLayer::gradientName, true);
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    joinButton_->setObjectName(QStringLiteral("waitingListJoinButton"));
    joinButton_->setBgImage(SkinImages::ctaMain());
    joinButton_->setActionHandler([this] { joinToggle(); });
    joinButton_->setEnabled(false);

    // Has to exist before localize() below, which sets its accessible name.
    tableView_ = PanelRowDelegate::makeListView(PanelRowDelegate::Layout::names, namesModel_, QString(), this);
    tableView_->setObjectName(QStringLiteral("waitingNames"));
    centerLabel_->setTextColor(tessaly::Colors::inactiveText());
    centerLabel_->setAlignment(Qt::AlignCenter);
    centerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewLayer::of(this).setCornerRadius(8);
    ViewLayer::of(this).setClipsToBounds(true);
    localize();
}

void LobbyWaitingView::setTable(tessaly::LobbyTablePtr table)
{
    table_ = std::move(table);
    tableChanged();
}

QSet<int> LobbyWaitingView::rowsWithoutSeparator(int count)
{
    // The fourth row has none; the last row keeps its own.
    return count > 3 ? QSet<int>{3} : QSet<int>{};
}

bool LobbyWaitingView::onTheList() const
{
    // Compares the raw server names, not the isolated texts that reloadList puts in the model.
    // With no current user the answer is false, so the button reads join.
    const auto& user = tessaly::UserManager::shared().currentUser();
    return user && listArray_.contains(user->username);
}

void LobbyWaitingView::setJoinTitle(const QString& title, qreal fontSize)
{
    joinButton_->setTitle(title, Qt::white, fontSize);
    joinButton_->setAccessibleName(title);
}

void LobbyWaitingView::tableChanged()
{
    if (!table_) {
        // The names stay until the next table.
        centerLabel_->setText(tessaly::clean(LocalizationKeys::noTableSelected()));
        joinButton_->setEnabled(false);
        hide();
        return;
    }
    show();
    // A table open in a window is joined from there.
    const bool openHere = bool(tessaly::TableManager::shared().activeTableWithId(table_->id));
    joinable_ = !openHere && table_->tableFull();
    // requestTable_ is the id joinToggle last asked for. A request for table 5 must not take the
    // list of table 7 as its answer, so it is dropped before listArrived.
    if (table_->id != requestTable_)
        request_.forget();
    listArray_ = table_->waitingListName;
    // onTheList reads listArray_, so the new names must be stored first.
    request_.listArrived(onTheList());
    reloadList();
}

void LobbyWaitingView::reloadList()
{
    QList<QStringList> rows;
    for (const QString& name : listArray_)
        rows << QStringList{tessaly::isolatedServerText(name)};
    namesModel_->setRows(rows, rowsWithoutSeparator(int(rows.size())));
    centerLabel_->setText(listArray_.isEmpty() ? tessaly::clean(LocalizationKeys::empty()) : QString());
    setJoinTitle(tessaly::clean(onTheList() ? LocalizationKeys::leave() : LocalizationKeys::join()), 15);
    // Checks table_ as well, because the callback of request_ can run while no table is set and
    // joinable_ still holds the last table's value.
    joinButton_->setEnabled(table_ && joinable_ && !request_.isPending());
}

void LobbyWaitingView::joinToggle()
{
    // joinToggle is public, so the disabled button alone does not keep out a second request.
    if (!table_ || request_.isPending())
        return;
    const bool leaving = onTheList();
    requestTable_ = table_->id;
    // Recorded before the signal, so a directly connected slot already finds the request in place.
    request_.sent(!leaving);
    emit waitingListToggled(table_->id, !leaving);
    joinButton_->setEnabled(false);
}

void LobbyWaitingView::localize()
{
    titleLabel_->setText(tessaly::clean(LocalizationKeys::waitingList()));
    tableView_->setAccessibleName(titleLabel_->text());
    if (table_) {
        reloadList();
        return;
    }
    centerLabel_->setText(tessaly::clean(LocalizationKeys::noTableSelected()));
    setJoinTitle(tessaly::clean(LocalizationKeys::join()), 14);
}

void LobbyWaitingView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    topHeaderView_->setGeometry(0, 0, w, 32);
    titleLabel_->setGeometry(20, 0, qMax(0, w - 40), 32);
    joinButton_->setGeometry((w - 110) / 2, height() - 6 - 40, 110, 40);
    // The list reaches 4 pixels below the button's top. At height 400 the button starts at 354 and
    // the list runs from 32 to 358.
    tableView_->setGeometry(0, 32, w, qMax(0, joinButton_->y() + 4 - 32));
    centerLabel_->setGeometry(tableView_->geometry());
}

} // namespace varnel

#include "app/table/WaitingListView.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// Rows of a fixed height in the list's white font.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), WaitingListView::rowHeight};
    }
};

} // namespace

WaitingListView::WaitingListView(QWidget* parent)
    : BaseView(parent)
    , waitingListLabel_(new LabelText(this))
    , tableView_(new QListView(this))
    , model_(new QStringListModel(this))
    , joinLeaveButton_(new Button(this))
    , exitButton_(new Button(this))
    , request_(this, [this] { reloadList(); })
{
    setBackgroundColor(QColor(0, 0, 0, qRound(0.4 * 255)));
    ViewLayer::setCornerRadius(this, 8);
    waitingListLabel_->setFont(tessaly::Fonts::customFont(14));
    waitingListLabel_->setAlignment(Qt::AlignCenter);
    exitButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::back()));
    exitButton_->setAccessibleName(QStringLiteral("Collapse the waiting list"));
    joinLeaveButton_->setBgImage(SkinImages::ctaMain());
    joinLeaveButton_->setObjectName(QStringLiteral("joinLeave"));
    joinLeaveButton_->setActionHandler([this] { joinToggle(); });

    tableView_->setModel(model_);
    tableView_->setItemDelegate(new NameDelegate(tableView_));
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setFont(tessaly::Fonts::customFont(13));
    tableView_->setStyleSheet(QStringLiteral("QListView { background: transparent; color: white; }"));
    tableView_->setContentsMargins(0, 8, 0, 20);
    localize();
    place();
}

void WaitingListView::localize()
{
    waitingListLabel_->setText(LocalizationKeys::waitingList());
    tableView_->setAccessibleName(LocalizationKeys::waitingList());
    const auto name = userName();
    title(name && isWaiting(listArray_, *name));
}

bool WaitingListView::isWaiting(const QStringList& names, const QString& userName)
{
    return !userName.isEmpty() && names.contains(userName, Qt::CaseSensitive);
}

std::optional<QString> WaitingListView::userName() const
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return std::nullopt;
    return user->username;
}

void WaitingListView::title(bool waiting)
{
    joinLeaveButton_->setTitle(waiting ? LocalizationKeys::leave() : LocalizationKeys::join(), Qt::white, 14);
}

void WaitingListView::reloadList()
{
    const auto name = userName();
    const auto table = currentTableID_ ? tessaly::TableManager::shared().activeTableWithId(*currentTableID_) : nullptr;
    if (!table || !name)
        return;
    const bool waiting = isWaiting(listArray_, *name);
    request_.listArrived(waiting);
    title(waiting);
    joinLeaveButton_->setEnabled(table->showWaitingList() && !request_.isPending());
    model_->setStringList(listArray_);
}

void WaitingListView::joinToggle()
{
    const auto name = userName();
    if (!currentTableID_ || !name || request_.isPending())
        return;
    const bool waiting = isWaiting(listArray_, *name);
    request_.sent(!waiting);
    emit waitingListToggled(*currentTableID_, !waiting);
    joinLeaveButton_->setEnabled(false);
}

void WaitingListView::toggleShown()
{
    isShown_ = !isShown_;
    ViewAnimation::setAlpha(tableView_, isShown_ ? 1 : 0);
    ViewAnimation::setAlpha(joinLeaveButton_, isShown_ ? 1 : 0);
    // A collapsed list takes no clicks and no focus.
    tableView_->setEnabled(isShown_);
    joinLeaveButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !isShown_);
    joinLeaveButton_->setFocusPolicy(isShown_ ? Qt::StrongFocus : Qt::NoFocus);
}

void WaitingListView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void WaitingListView::place()
{
    const int w = width();
    const int h = height();
    exitButton_->setGeometry(w - 40, 0, 40, 40);
    waitingListLabel_->setGeometry(0, 2, std::max(0, w - 40), 40);
    joinLeaveButton_->setGeometry((w - 60) / 2, h - 4 - 40, 60, 40);
    const int top = waitingListLabel_->geometry().bottom() + 1;
    tableView_->setGeometry(0, top, w, std::max(0, joinLeaveButton_->geometry().top() - 4 - top));
}

} // namespace varnel

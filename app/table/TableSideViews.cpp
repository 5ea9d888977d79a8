/*
 * Holds a table window's chat, its note popup and the reel that runs an announced multiplier. The
 * chat is made with the object, the popup and the reel on first use, all on one surface. Both
 * listeners read tableID_ when a notification arrives, so they follow a setTableID(). An edited
 * note goes from the popup to the editor and out through noteSaved, and notesChanged() then has
 * the seats and the popup read it again.
 */
#include "app/table/TableSideViews.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/table/ChatView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/SpinNGoMacView.h"
#include "app/table/SurfaceLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

namespace varnel {

using tessaly::LocalizationKeys;
using tessaly::NotificationNames;

namespace {

// The object may be a number or text that reads as one: "17" gives 17, while "abc" or nothing
// gives no id.
std::optional<qint64> tableIdOf(const tessaly::Notification& notification)
{
    bool isNumber = false;
    const qint64 id = notification.object.toLongLong(&isNumber);
    return notification.object.isValid() && isNumber ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

TableSideViews::TableSideViews(qint64 tableID, ItemCanvas& surface, QWidget* root, QObject* parent)
    : QObject(parent)
    , tableID_(tableID)
    , root_(root)
    , surface_(&surface)
    , chatView_(new ChatView(tableID, surface, root, this))
{
    addListener(NotificationNames::dealerChatMessageRecieved, [this](const tessaly::Notification& notification) {
        // A missing id compares unequal to any table's, so such a notification is dropped too.
        if (tableIdOf(notification) != tableID_ || !chatView_)
            return;
        chatView_->followDealerChat();
    });
    addListener(NotificationNames::spinNGoMultiplier, [this](const tessaly::Notification& notification) {
        const std::optional<qint64> multiplier = SpinNGoMacView::announcedMultiplier(notification.object, tableID_);
        // The reel is asked for only when there is a multiplier, so other announcements do not
        // cause one to be made.
        if (SpinNGoMacView* reel = multiplier ? spinView() : nullptr)
            reel->run(*multiplier);
    });
    reloadChat();
}

TableSideViews::~TableSideViews()
{
    spinView_.reset();
    playerPopup_.reset();
    // Deleted by hand while the members are still there: QObject's own destructor deletes children
    // only after them. If the chat has already gone, this does nothing.
    delete chatView_.data();
}

ChatView* TableSideViews::chatView() const
{
    return chatView_.data();
}

// Made at the first call, and null if there is no surface to make it on, so callers must check.
// The popup's signals are passed on as this object's own, so a watcher can connect before the
// popup exists.
PlayerNotePopupView* TableSideViews::playerPopup()
{
    if (!playerPopup_ && surface_) {
        playerPopup_ = std::make_unique<PlayerNotePopupView>(*surface_, SurfaceLayer::popups);
        connect(playerPopup_.get(), &PlayerNotePopupView::colorPicked, this, &TableSideViews::colorPicked);
        connect(playerPopup_.get(), &PlayerNotePopupView::notesCleared, this, &TableSideViews::notesCleared);
    }
    return playerPopup_.get();
}

SpinNGoMacView* TableSideViews::spinView()
{
    if (!spinView_ && surface_)
        spinView_ = std::make_unique<SpinNGoMacView>(*surface_, SurfaceLayer::popups);
    return spinView_.get();
}

void TableSideViews::setTableID(qint64 tableID)
{
    // Set first, because reloadChat() looks the table up by it.
    tableID_ = tableID;
    if (chatView_)
        chatView_->setTableID(tableID);
    reloadChat();
}

void TableSideViews::reloadChat()
{
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID_);
    if (!table || !chatView_)
        return;
    chatView_->followDealerChat();
    chatView_->followChat();
}

// Only the height of the window's rectangle counts: at 800 high, with a chat 150 high, the top is
// 800 - 10 - 150 = 640.
QRectF TableSideViews::chatRect(const QRect& whole, MacGameSize size)
{
    const GameWindowMetrics metrics = windowMetrics(size);
    return QRectF(10, whole.height() - 10 - metrics.chatHeight, metrics.chatWidth, metrics.chatHeight);
}

void TableSideViews::layout(const QRect& whole, MacGameSize size)
{
    if (!chatView_ || !surface_ || !root_)
        return;
    // Given in the window's coordinates, as the widgets beside it.
    chatView_->setGeometry(chatRect(whole, size).toAlignedRect().translated(-surface_->mapTo(root_, QPoint(0, 0))));
    // The width depends on the size class alone, so it is applied again only when that changes,
    // not at each layout.
    if (appliedSize_ != size) {
        appliedSize_ = size;
        chatView_->applyWidth(windowMetrics(size).chatWidth);
    }
}

void TableSideViews::showPlayerNote(qint64 playerID)
{
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID_);
    const tessaly::Player* player = table && table->info ? table->info->getPlayerById(playerID) : nullptr;
    const auto& user = tessaly::UserManager::shared().currentUser();
    // Asked for only with both a known player and a current user, so the popup is not made for
    // nothing.
    PlayerNotePopupView* popup = player && user ? playerPopup() : nullptr;
    if (!popup)
        return;
    popup->setPlayer(*player);
    popup->setSelectedIndex(user->preferences.getColorIndexForPlayer(playerID));
    // The callbacks are set at each showing, since the edit one carries the player's id; the
    // guarded pointer makes them do nothing once this object is gone.
    QPointer<TableSideViews> self(this);
    popup->onEditTapped = [self, playerID] {
        if (self)
            self->editPlayerNote(playerID);
    };
    popup->onClearTapped = [self] {
        if (self)
            self->notesChanged();
    };
    // An unset turnOpen counts as no open turn.
    popup->setModeless(turnOpen && turnOpen());
    popup->show();
}

// Only ever switches an open popup to modeless: when the turn passes it stays so until
// showPlayerNote() sets it again.
void TableSideViews::turnChanged()
{
    if (playerPopup_ && playerPopup_->isShowing() && turnOpen && turnOpen())
        playerPopup_->setModeless(true);
}

void TableSideViews::editPlayerNote(qint64 playerID)
{
    if (!root_)
        return;
    const auto& user = tessaly::UserManager::shared().currentUser();
    auto editor = OstrelAlertView::create(LocalizationKeys::playerNote(), LocalizationKeys::playerNoteDetail());
    editor->addTextField(LocalizationKeys::addNote());
    // The field just added is the last in the list.
    PokerTextField* field = editor->textfields().constLast();
    field->setObjectName(QStringLiteral("playerNoteField"));
    field->setText(user ? user->preferences.getNoteForPlayerID(playerID) : QString());
    QPointer<TableSideViews> self(this);
    // The alert may be answered after this object or the field has gone; saving then does nothing.
    QPointer<PokerTextField> typed(field);
    editor->addAction(LocalizationKeys::cancel());
    editor->addAction(LocalizationKeys::save(), [self, typed, playerID] {
        if (!self || !typed)
            return;
        // The order matters: a directly connected receiver has put the note into the preferences
        // before notesChanged() makes the seats and the popup read them.
        emit self->noteSaved(playerID, typed->text());
        self->notesChanged();
    });
    // Painted over the table, as everything over it is; the field stays a widget.
    if (surface_)
        alertManager_.present(std::move(editor), *surface_, SurfaceLayer::questions);
}

void TableSideViews::notesChanged()
{
    // Called on a copy, so the callback may be replaced while it runs.
    if (auto redraw = onNotesChanged)
        redraw();
    // Every window redraws its seats; the popup reads the note again.
    tessaly::postNotification(NotificationNames::skinSettingChange);
}

} // namespace varnel

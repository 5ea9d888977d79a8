/*
 * Shows the engine's lobby messages in a list and turns what the player does into signals: a line
 * typed, the history wanted, an earlier page wanted. Data comes in one way: a notification copies
 * TableManager's list into the model, while a sent line only leaves as a signal and is not added
 * to the list here. isOpened_ decides between strip and open panel; the button handlers change it,
 * then updateChatState carries it to the widgets, the delegate and the layout before the owner's
 * callback hears of it.
 */
#include "app/lobby/LobbyChatView.h"

#include "app/controls/Button.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/ChatCell.h"
#include "app/lobby/LobbyChatDelegate.h"
#include "app/lobby/LobbyChatModel.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/TableManager.h"

#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace varnel {

using tessaly::NotificationNames;

// Members are initialised in the order the header declares them, whatever the order here. The
// delegate takes both the list and the model, so those two must stay declared before it.
LobbyChatView::LobbyChatView(QWidget* parent)
    : BaseView(parent),
      model_(new LobbyChatModel(this)),
      tableView_(new QListView(this)),
      delegate_(new LobbyChatDelegate(tableView_, model_)),
      chatButton_(new Button(this)),
      closeButton_(new Button(this)),
      textField_(new PokerTextField(false, false, 50, this))
{
    setObjectName(QStringLiteral("lobbyChat"));
    setBackgroundColor(tessaly::Colors::greyBgLight());
    ViewLayer::setCornerRadius(this, 8);

    chatButton_->setObjectName(QStringLiteral("lobbyChatButton"));
    chatButton_->setBgImage(SkinImages::skinned(QStringLiteral("chat")));
    ViewLayer::setCornerRadius(chatButton_, 8);
    chatButton_->setActionHandler([this] { chatButtonTapped(); });

    closeButton_->setObjectName(QStringLiteral("lobbyChatCloseButton"));
    closeButton_->setBgImage(SkinImages::skinned(QStringLiteral("popup_close")));
    closeButton_->setAccessibleName(tessaly::clean(tessaly::LocalizationKeys::closeLabel()));
    closeButton_->hide();
    // The guard turns null once the view is destroyed, so a handler that runs after that does
    // nothing.
    QPointer<LobbyChatView> self(this);
    closeButton_->setActionHandler([self] {
        if (self)
            self->closeTapped();
    });

    textField_->setObjectName(QStringLiteral("lobbyChatField"));
    textField_->setCustomCornerRadius(6);
    textField_->setFont(tessaly::Fonts::customFont(11.4));
    textField_->setPlaceholderText(tessaly::clean(tessaly::LocalizationKeys::write()));
    textField_->setAccessibleName(tessaly::clean(tessaly::LocalizationKeys::write()));
    textField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textField_->hide();
    textField_->setOnReturn([self] {
        if (self)
            self->sendMessage();
    });

    tableView_->setObjectName(QStringLiteral("lobbyChatList"));
    tableView_->setModel(model_);
    tableView_->setItemDelegate(delegate_);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette palette = tableView_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    tableView_->setPalette(palette);
    tableView_->viewport()->setAutoFillBackground(false);
    connect(tableView_, &QListView::clicked, this, &LobbyChatView::rowClicked);
    // Older messages come when the player scrolls up past the oldest one:
    // dragging or paging to the top, or turning the wheel up there.
    tableView_->viewport()->installEventFilter(this);
    QScrollBar* bar = tableView_->verticalScrollBar();
    // The bar sends actionTriggered before its value has moved, so the test is queued and reads
    // the value the action led to. The guard comes first in that test because the bar goes with
    // the list, a child of this view.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar] {
        QPointer<LobbyChatView> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, bar] {
                if (self && bar->value() == bar->minimum())
                    self->reachedTop();
            },
            Qt::QueuedConnection);
    });

    addListener(NotificationNames::lobbyRecievedMessage, &LobbyChatView::reloadMessages);
    addListener(NotificationNames::settingsChanged, &LobbyChatView::settingRecieved);
    // What the engine already holds shows at once.
    reloadMessages();
    localize();
}

bool LobbyChatView::adminOnly() const
{
    // Until the settings have arrived this is false, so the field is offered as on a site where
    // everyone may write.
    const auto& setting = tessaly::UserManager::shared().setting;
    return setting && setting->ChatLobbyAdminOnly;
}

void LobbyChatView::settingRecieved()
{
    // A call before login leaves called_ alone, so a later one can still ask. The flag is set
    // before the signal goes out, so a second settings notice, even one raised while the signal is
    // handled, cannot ask again.
    tessaly::UserManager& users = tessaly::UserManager::shared();
    if (!users.isLoggedIn() || called_)
        return;
    called_ = true;
    if (users.setting && users.setting->ChatLobbyEnable)
        emit historyWanted();
}

void LobbyChatView::reloadMessages()
{
    model_->setMessages(tessaly::TableManager::shared().lobbyMessages);
    scrollToBottomLater();
}

std::optional<qint64> LobbyChatView::oldestID() const
{
    const auto& messages = model_->messages();
    if (messages.isEmpty())
        return std::nullopt;
    // The smallest id is searched for instead of taken from the first row, so ids out of order
    // still name the right page: 7, 5, 9 gives 5.
    qint64 oldest = messages.first().id();
    for (const tessaly::Message& message : messages)
        oldest = qMin(oldest, message.id());
    return oldest;
}

void LobbyChatView::fetchEarlierMessages()
{
    const std::optional<qint64> oldest = oldestID();
    // Ids are taken to start at 1: with 1 as the oldest nothing can come before it, with 2 a page
    // is still asked for.
    if (oldest && *oldest > 1)
        emit earlierWanted(*oldest);
}

// With 40 as the oldest id, the first arrival at the top asks for the page before 40 and later
// ones do nothing. Once a page has loaded and the oldest is 15, the next arrival asks again. The
// strip and an empty list do not ask.
void LobbyChatView::reachedTop()
{
    const std::optional<qint64> oldest = oldestID();
    // The page before this message has been asked for; it may be empty.
    if (!isOpened_ || !oldest || *oldest == earlierAskedBefore_)
        return;
    earlierAskedBefore_ = *oldest;
    fetchEarlierMessages();
}

bool LobbyChatView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the list handles the wheel, so the bar's value is the one from before
    // this turn: the turn that brings the list to the top does not count here, the next one does.
    // The event is only observed and still goes on to the list.
    if (watched == tableView_->viewport() && event->type() == QEvent::Wheel) {
        const QScrollBar* bar = tableView_->verticalScrollBar();
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 && bar->value() == bar->minimum())
            reachedTop();
    }
    return BaseView::eventFilter(watched, event);
}

void LobbyChatView::sendMessage()
{
    const QString text = textField_->text();
    // Only a field with nothing in it is refused; a line of spaces counts as text and goes out as
    // typed.
    if (text.isEmpty()) {
        tessaly::showPopupWithTitle(tessaly::LocalizationKeys::empty(), tessaly::clean(QStringLiteral("TEXT.CHATEMPTY")));
        return;
    }
    emit messageTyped(text);
    // The field is emptied without waiting for an answer, so a line that fails to reach the server
    // is not kept here.
    textField_->clear();
}

void LobbyChatView::chatButtonTapped()
{
    // One button has two jobs: it opens the strip, and in the open panel it sends.
    if (isOpened_) {
        sendMessage();
        return;
    }
    isOpened_ = true;
    updateChatState();
    if (onChatStateChanged_)
        onChatStateChanged_(true);
}

void LobbyChatView::closeTapped()
{
    // Nothing here clears the field, so a half-written line outlives closing the panel.
    isOpened_ = false;
    updateChatState();
    if (onChatStateChanged_)
        onChatStateChanged_(false);
}

void LobbyChatView::updateChatState()
{
    closeButton_->setVisible(isOpened_);
    setBackgroundColor(isOpened_ ? tessaly::Colors::greyDarkBg() : tessaly::Colors::greyBgLight());
    // In the strip the chat button stays even when only the operator writes, as it is the way to
    // open the panel. In the open panel it has become the send button and goes away together with
    // the field.
    const bool input = !isOpened_ || !adminOnly();
    textField_->setVisible(isOpened_ && input);
    chatButton_->setVisible(input);
    // The order matters: relayout makes the rows ask the delegate for their sizes, so it must
    // already know the new kind and the list must already have its new width.
    delegate_->setExpanded(isOpened_);
    updateChatButton();
    layoutViews();
    // Every row is drawn again in the other kind.
    model_->relayout();
    scrollToBottomLater();
}

void LobbyChatView::updateChatButton()
{
    // Image, title, fill and corner are set in both branches, because the same button goes back
    // and forth and would keep what the other look left behind.
    if (isOpened_) {
        chatButton_->setBgImage(std::nullopt);
        chatButton_->setTitle(tessaly::LocalizationKeys::send(), Qt::white, 13);
        chatButton_->setBackgroundColor(tessaly::Colors::greyBgLight());
        ViewLayer::setCornerRadius(chatButton_, 8);
    } else {
        chatButton_->setBgImage(SkinImages::skinned(QStringLiteral("chat")));
        chatButton_->setTitle(QString(), Qt::white, 13);
        // The picture carries no caption, so assistive tools get the button's name from here.
        chatButton_->setAccessibleName(tessaly::LocalizationKeys::chat());
        chatButton_->setBackgroundColor(Qt::transparent);
        ViewLayer::setCornerRadius(chatButton_, 6);
    }
}

void LobbyChatView::localize()
{
    tableView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.LOBBYCHAT")));
    updateChatButton();
}

void LobbyChatView::scrollToBottomLater()
{
    QPointer<LobbyChatView> self(this);
    // The scroll runs later from the engine's scheduler, once the caller is done changing rows and
    // geometry, so it aims at the final last row.
    tessaly::Engine::current().scheduler().singleShot(100, this, [self] {
        if (self)
            self->tableView_->scrollToBottom();
    });
}

void LobbyChatView::rowClicked(const QModelIndex& index)
{
    if (!isOpened_)
        return;
    const tessaly::Message* message = model_->messageAt(index.row());
    const std::optional<QUrl> link = message ? message->link() : std::nullopt;
    // Past this test message cannot be null, since a row without a message gives no link either.
    if (!link) {
        tessaly::debugPrintPretty(QStringLiteral("BigChatCell"), QStringLiteral("[EVENT] - Tapped message with NO link."));
        return;
    }
    tessaly::debugPrintPretty(QStringLiteral("BigChatCell"),
                              QStringLiteral("[EVENT] - Tapped message with link: ") + link->toString());
    // Only the operator's links open.
    if (message->isAdminLink())
        tessaly::openWebLink(link->toString());
}

void LobbyChatView::layoutViews()
{
    const int w = width();
    const int h = height();
    const int chatWidth = isOpened_ ? 60 : 34;
    // The button is placed first, because the field is centred on it and the list ends at one or
    // the other. In a strip 400 by 44 it sits at x 358, y 6; the field's width is then 358 - 20 =
    // 338, from 8 to 346, which leaves 12 before the button.
    chatButton_->setGeometry(w - 8 - chatWidth, h - 4 - 34, chatWidth, 34);
    closeButton_->setGeometry(w - 8 - 30, 8, 30, 30);
    const QRect button = chatButton_->geometry();
    textField_->setGeometry(8, button.center().y() - 16, qMax(0, button.left() - 12 - 8), 32);
    // The one-line strip is too low for a scroll bar; the wheel still scrolls it.
    tableView_->setVerticalScrollBarPolicy(isOpened_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!isOpened_) {
        // Whole one-line rows only, centred on the button: a strip as high as
        // the button would show the row above the newest cut at its top.
        const int listHeight = qMax(1, button.height() / ChatCell::rowHeight) * ChatCell::rowHeight;
        // For an even height center() gives the upper of the two middle pixel rows, 22 for a
        // button covering 6 to 39, hence the 1 added. A list 30 high then starts at 23 - 15 = 8
        // and leaves 2 free above and below within the button's height.
        tableView_->setGeometry(8, button.center().y() + 1 - listHeight / 2, qMax(0, button.left() - 14 - 8), listHeight);
        return;
    }
    // bottom() is the last pixel row inside the rectangle, 37 for the close button, so the list
    // starts at 38. In a panel 360 high the field's top is 322, so the list ends at 318 and is 280
    // high; without a field it runs to 360.
    const int top = closeButton_->geometry().bottom() + 1;
    // The list ends above its field: the field drawn over it cut the last line.
    const int bottom = adminOnly() ? h : textField_->geometry().top() - 4;
    tableView_->setGeometry(8, top, qMax(0, w - 16), qMax(0, bottom - top));
}

void LobbyChatView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutViews();
}

} // namespace varnel

#include "app/table/ChatView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DeferredWhileCovered.h"
#include "app/controls/TextItem.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatListItem.h"
#include "app/table/SurfaceLayer.h"
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace varnel {

namespace {

// The input field while the chat tab is shown; collapsed on the history tab.
constexpr int openFieldHeight = 32;
// The line over the field.
constexpr int fieldLineHeight = 2;

bool isBlank(const QString& text)
{
    // Line breaks are not blank: only spaces and tabs are.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator;
    });
}

} // namespace

ChatView::ChatView(qint64 tableID, ItemCanvas& surface, QWidget* fieldParent, QObject* parent)
    : QObject(parent)
    , ItemGroup(surface)
    , tableID_(tableID)
    , delegate_(std::make_unique<ChatLineDelegate>())
    , chatModel_(new ChatLinesModel(tableID, this))
    , dealerModel_(new ChatLinesModel(tableID, this))
    , background_(add(std::make_unique<TextItem>(Qt::transparent, Qt::AlignLeft)))
    , list_(add(std::make_unique<ChatListItem>(*delegate_, tessaly::Colors::greyDarkBg())))
    , fieldLine_(add(std::make_unique<TextItem>(Qt::transparent, Qt::AlignLeft)))
    , topHeaderView_(std::make_unique<ChatHeaderView>(surface, SurfaceLayer::chatPanel))
    , typeHereTF_(new CoolEditableTextField(fieldParent))
    , whileCovered_(new DeferredWhileCovered(&surface))
{
    whileCovered_->setParent(this);
    for (PaintedItem* item : std::initializer_list<PaintedItem*>{background_, list_, fieldLine_})
        item->setZ(SurfaceLayer::chatPanel);
    fieldLine_->setBox(tessaly::Colors::greyBgLight(), 0);
    topHeaderView_->selectedIndexChanged = [this](int index) { tabChanged(index); };

    typeHereTF_->setObjectName(QStringLiteral("chatField"));
    typeHereTF_->setPlaceholder(placeholder());
    // What a bubble over a seat can carry: a paste of pages is cut here, and
    // the placeholder says how much goes.
    typeHereTF_->setMaxLength(maxMessageLength);
    typeHereTF_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    // Shown once the panel has its place.
    typeHereTF_->hide();
    connect(typeHereTF_, &QLineEdit::editingFinished, this, &ChatView::sendTypedText);

    list_->setModel(dealerModel_);
    list_->setAccessibleName(tessaly::LocalizationKeys::readerHistoryList());
    // Tab goes from the tabs to the lines they show, then to the field.
    list_->setTabAnchor(topHeaderView_->name2Label());
    watch(chatModel_);
    watch(dealerModel_);
    addListener(tessaly::NotificationNames::languageChange, &ChatView::localize);
    show();
}

ChatView::~ChatView()
{
    // The tabs go before the list does.
    if (canvas())
        list_->setTabAnchor(nullptr);
    delete typeHereTF_.data();
}

CoolEditableTextField* ChatView::typeHereTF() const
{
    return typeHereTF_.data();
}

void ChatView::watch(ChatLinesModel* model)
{
    using Change = ChatListItem::RowChange;
    const auto follow = [this, model](Change change, int first, int last) {
        if (canvas() && list_->model() == model)
            list_->rowsChanged(change, first, last);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [follow](const QModelIndex&, int first, int last) { follow(Change::added, first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [follow](const QModelIndex&, int first, int last) { follow(Change::removed, first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [follow] { follow(Change::reset, 0, -1); });
}

qreal ChatView::textSize(qreal width)
{
    return width <= 300 ? 10 : 13;
}

void ChatView::setTableID(qint64 tableID)
{
    tableID_ = tableID;
    chatModel_->setTableID(tableID);
    dealerModel_->setTableID(tableID);
    if (canvas())
        list_->changed();
}

void ChatView::applyWidth(qreal width)
{
    currentWidth_ = width;
    const qreal size = textSize(width);
    delegate_->setTextSize(size);
    // Reports the selected tab, which runs the tab change.
    topHeaderView_->setFontSize(size);
    if (typeHereTF_)
        typeHereTF_->setFont(tessaly::Fonts::customFont(size));
    if (!canvas())
        return;
    // Laid out again by the tab change's place; the rows drawn at the new size.
    list_->changed();
    scrollToBottom();
}

void ChatView::setChatMessages(const QList<tessaly::Message>& messages)
{
    if (!canvas())
        return;
    if (whileCovered_->defer(chatTab, [this, messages] { setChatMessages(messages); }))
        return;
    showChat(messages);
}

void ChatView::followChat()
{
    if (!canvas())
        return;
    if (whileCovered_->defer(chatTab, [this] { followChat(); }))
        return;
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID_);
    showChat(table ? table->chatMessages : QList<tessaly::Message>());
}

void ChatView::showChat(const QList<tessaly::Message>& messages)
{
    QList<ChatLine> lines;
    lines.reserve(messages.size());
    for (const tessaly::Message& message : messages)
        lines.append(ChatLine::fromMessage(message));
    chatModel_->setLines(std::move(lines));
    if (stateIndex_ == chatTab)
        scrollToBottom();
}

void ChatView::setDealerChat(const QList<tessaly::DealerChatItem>& items)
{
    if (!canvas())
        return;
    if (whileCovered_->defer(historyTab, [this, items] { setDealerChat(items); }))
        return;
    showDealerChat(items);
}

void ChatView::followDealerChat()
{
    if (!canvas())
        return;
    // Shown again, the panel shows the table's lines at once.
    if (whileCovered_->defer(historyTab, [this] { followDealerChatNow(); }))
        return;
    if (dealerFollowDue_)
        return;
    tessaly::Scheduler& clock = tessaly::Engine::current().scheduler();
    const qint64 wait = dealerFollowedMs_ + followMs - clock.elapsedMs();
    if (wait <= 0) {
        followDealerChatNow();
        return;
    }
    dealerFollowDue_ = true;
    clock.singleShot(int(wait), this, [this] {
        dealerFollowDue_ = false;
        followDealerChat();
    });
}

void ChatView::followDealerChatNow()
{
    dealerFollowedMs_ = tessaly::Engine::current().scheduler().elapsedMs();
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID_);
    showDealerChat(table ? table->dealerChatMessages : QList<tessaly::DealerChatItem>());
}

void ChatView::showDealerChat(const QList<tessaly::DealerChatItem>& items)
{
    dealerModel_->setDealerItems(items);
    if (stateIndex_ == historyTab)
        scrollToBottom();
}

void ChatView::scrollToBottom()
{
    if (canvas())
        list_->scrollToEnd();
}

void ChatView::tabChanged(int index)
{
    stateIndex_ = index == chatTab ? chatTab : historyTab;
    tabChangedOnce_ = true;
    if (!canvas())
        return;
    ChatLinesModel* shown = stateIndex_ == chatTab ? chatModel_ : dealerModel_;
    if (list_->model() != shown) {
        // The tab no longer shown draws its rows again when shown again
        // rather than keep their pictures while hidden.
        (stateIndex_ == chatTab ? dealerModel_ : chatModel_)->dropPictures();
        // A tab change does not scroll: the list keeps its offset.
        const int offset = list_->offset();
        list_->setModel(shown);
        list_->setOffset(offset);
        list_->setAccessibleName(stateIndex_ == chatTab ? tessaly::LocalizationKeys::readerChatList()
                                                        : tessaly::LocalizationKeys::readerHistoryList());
    }
    if (stateIndex_ == historyTab && typeHereTF_)
        typeHereTF_->clearFocus();
    place();
}

void ChatView::sendTypedText()
{
    // The field covered loses the keyboard, which would send a line half
    // typed: it waits in the field for the player till the field is back.
    if (fieldCovered_)
        return;
    const QString text = typeHereTF_->text();
    if (isBlank(text)) {
        typeHereTF_->clearFocus();
        return;
    }
    emit messageTyped(text, tableID_);
    typeHereTF_->clear();
}

QString ChatView::placeholder()
{
    return tessaly::LocalizationKeys::typeHereUpTo().replace(QStringLiteral("#count"), QString::number(maxMessageLength));
}

void ChatView::localize()
{
    // Another language may turn the rows' direction round.
    chatModel_->dropPictures();
    dealerModel_->dropPictures();
    if (typeHereTF_)
        typeHereTF_->renamePlaceholder(placeholder());
    topHeaderView_->localize();
    if (canvas())
        list_->setAccessibleName(stateIndex_ == chatTab ? tessaly::LocalizationKeys::readerChatList()
                                                        : tessaly::LocalizationKeys::readerHistoryList());
}

int ChatView::fieldHeight() const
{
    const int h = geometry().height();
    return !tabChangedOnce_ ? qRound(h * 0.13) : (stateIndex_ == chatTab ? openFieldHeight : 0);
}

void ChatView::setVisible(bool visible)
{
    ItemGroup::setVisible(visible);
    topHeaderView_->setVisible(visible);
    place();
}

bool ChatView::showsWithGroup(const PaintedItem& item) const
{
    return &item != fieldLine_ || fieldHeight() > 0;
}

void ChatView::place()
{
    ItemCanvas* surface = canvas();
    if (!surface)
        return;
    const QRect whole = geometry();
    const int w = whole.width();
    const int h = whole.height();
    const int headerHeight = qRound(h * 0.15);
    background_->setRect(whole);
    // The panel's light background, its corners rounded where the skin
    // rounds them; it shows round the field's own rounded corners.
    background_->setBox(tessaly::Colors::greyBgLight(),
                        tessaly::Skin::shared().config().hasCornerRadius ? std::min<qreal>(10, std::min(w, h) / 2.0) : 0);
    topHeaderView_->setGeometry(QRect(whole.left(), whole.top(), w, headerHeight));
    const int field = fieldHeight();
    const QRect fieldPlace(whole.left(), whole.bottom() + 1 - field, w, field);
    fieldLine_->setRect(QRect(fieldPlace.topLeft(), QSize(w, fieldLineHeight)));
    fieldLine_->setVisible(isVisible() && field > 0);
    list_->place(QRect(whole.left(), whole.top() + headerHeight, w, std::max(0, h - field - headerHeight)));
    if (!typeHereTF_)
        return;
    // The field lies over the surface where the panel places it; its line
    // is the surface's, which shows through the field's top.
    QWidget* parent = typeHereTF_->parentWidget();
    const QPoint onParent = parent ? surface->mapTo(parent, QPoint(0, 0)) : QPoint();
    typeHereTF_->setGeometry(fieldPlace.translated(onParent));
    if (field > fieldLineHeight)
        typeHereTF_->setMask(QRegion(0, fieldLineHeight, w, field - fieldLineHeight));
    showField();
}

void ChatView::setFieldCovered(bool covered)
{
    if (covered == fieldCovered_)
        return;
    fieldCovered_ = covered;
    showField();
}

void ChatView::showField()
{
    // A collapsed or covered field cannot be reached with Tab either.
    if (typeHereTF_)
        typeHereTF_->setVisible(isVisible() && fieldHeight() > 0 && !fieldCovered_);
}

} // namespace varnel

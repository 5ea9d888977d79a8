#include "app/table/ChatView.h"

#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DeferredWhileCovered.h"
#include "app/controls/ViewLayer.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <optional>
#include <utility>

namespace varnel {

namespace {

// The input field while the chat tab is shown; collapsed on the history tab.
constexpr int fieldHeight = 32;
// The list's content insets at its top and bottom.
constexpr int listInset = 4;

// The list's scroll bar. A new line at the end of a long list changes its
// range by a few rows and leaves its handle where it was drawn, at the end:
// it is drawn again only when what it shows moves (QScrollBar repaints at
// every change of its range, and its groove is tall enough that Qt's raster
// engine wakes its thread pool to fill it).
class ChatScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    // While the list moves to its new end, its range and value pass through
    // a state never shown: looked at once, when it is done.
    void hold() { held_ = true; }
    void release()
    {
        held_ = false;
        if (moved())
            update();
    }

protected:
    void sliderChange(SliderChange change) override
    {
        if (!held_ && moved())
            QScrollBar::sliderChange(change);
    }

    // What was drawn last, whatever asked for it (a resize, the style).
    void paintEvent(QPaintEvent* event) override
    {
        shown_ = look();
        QScrollBar::paintEvent(event);
    }

private:
    struct Look {
        QRect handle;
        bool atStart = false;
        bool atEnd = false;
        bool operator==(const Look&) const = default;
    };

    // Whether what the bar shows moved from what it drew; taken as drawn.
    bool moved()
    {
        const Look now = look();
        if (now == shown_)
            return false;
        shown_ = now;
        return true;
    }

    Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }

    std::optional<Look> shown_;
    bool held_ = false;
};

// The panel's list. Rows have no hover look, so a scroll does not ask the
// display server where the pointer is, as QAbstractItemView does at every
// value of the scroll bar (a round trip for each new line at every table).
//
// A line that comes while the list shows its end moves the rows in view up
// by its height: the rows are moved as pixels and only the new line is
// drawn, not every row in view (QListView lays out and repaints the whole
// list for any row added, and it does so for each new line at every table).
class ChatListView final : public QListView {
public:
    using QListView::QListView;

protected:
    void verticalScrollbarValueChanged(int) override {}

    void rowsInserted(const QModelIndex& parent, int start, int end) override
    {
        const QScrollBar* bar = verticalScrollBar();
        // Rows after the last, with the list at its end and already longer
        // than its view (a scroll bar that comes changes the rows' width).
        if (!parent.isValid() && end == model()->rowCount() - 1 && bar->maximum() > 0 &&
            bar->value() == bar->maximum() && !appendedFrom_)
            appendedFrom_ = start;
        QListView::rowsInserted(parent, start, end);
    }

    // Rows that go before the layout would shift the new rows' numbers.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override
    {
        appendedFrom_.reset();
        QListView::rowsAboutToBeRemoved(parent, start, end);
    }

    void reset() override
    {
        appendedFrom_.reset();
        QListView::reset();
    }

    void doItemsLayout() override
    {
        const std::optional<int> from = std::exchange(appendedFrom_, std::nullopt);
        QWidget* port = viewport();
        auto* bar = dynamic_cast<ChatScrollBar*>(verticalScrollBar());
        if (!from || !bar || !port->isVisible() || port->testAttribute(Qt::WA_UpdatesDisabled)) {
            QListView::doItemsLayout();
            return;
        }
        // Laid out and taken to the end without a paint, then moved by the
        // new rows' height.
        port->setAttribute(Qt::WA_UpdatesDisabled, true);
        bar->hold();
        QListView::doItemsLayout();
        bar->setValue(bar->maximum());
        bar->release();
        port->setAttribute(Qt::WA_UpdatesDisabled, false);
        int added = 0;
        for (int row = *from; row < model()->rowCount(); ++row)
            added += visualRect(model()->index(row, 0)).height();
        // Rows dropped at the start may leave the list shorter than its view.
        if (bar->maximum() > 0 && added < port->height())
            port->scroll(0, -added);
        else
            port->update();
    }

private:
    std::optional<int> appendedFrom_;
};

bool isBlank(const QString& text)
{
    // Line breaks are not blank: only spaces and tabs are.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator;
    });
}

} // namespace

ChatView::ChatView(qint64 tableID, QWidget* parent)
    : BaseView(parent)
    , tableID_(tableID)
    , topHeaderView_(new ChatHeaderView(this))
    , scroll_(new BaseView(this))
    , tableView_(new ChatListView(scroll_))
    , chatModel_(new ChatLinesModel(tableID, this))
    , dealerModel_(new ChatLinesModel(tableID, this))
    , delegate_(new ChatLineDelegate(this))
    , typeHereTF_(new CoolEditableTextField(this))
    , fieldLine_(new BaseView(typeHereTF_))
    , whileCovered_(new DeferredWhileCovered(this))
{
    setObjectName(QStringLiteral("chatView"));
    ViewLayer::roundCornersIfNeeded(this);
    setBackgroundColor(tessaly::Colors::greyBgLight());

    topHeaderView_->selectedIndexChanged = [this](int index) { tabChanged(index); };
    ViewLayer::addGradient(topHeaderView_, ViewLayer::gradientName, true);

    typeHereTF_->setObjectName(QStringLiteral("chatField"));
    typeHereTF_->setPlaceholder(tessaly::LocalizationKeys::typeHere());
    typeHereTF_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    fieldLine_->setBackgroundColor(tessaly::Colors::greyBgLight());
    connect(typeHereTF_, &QLineEdit::editingFinished, this, &ChatView::sendTypedText);

    scroll_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    tableView_->setVerticalScrollBar(new ChatScrollBar(Qt::Vertical, tableView_));
    tableView_->setObjectName(QStringLiteral("chatList"));
    tableView_->setModel(dealerModel_);
    tableView_->setItemDelegate(delegate_);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setFocusPolicy(Qt::NoFocus);
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setUniformItemSizes(false);
    QPalette palette = tableView_->palette();
    palette.setColor(QPalette::Base, tessaly::Colors::greyDarkBg());
    tableView_->setPalette(palette);
    tableView_->viewport()->setAutoFillBackground(true);
    tableView_->setAccessibleName(tessaly::LocalizationKeys::history());
    tableView_->viewport()->installEventFilter(this);
    place();
}

bool ChatView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableView_->viewport() && event->type() == QEvent::Resize)
        relayoutRows();
    return BaseView::eventFilter(watched, event);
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
    tableView_->viewport()->update();
}

void ChatView::applyWidth(qreal width)
{
    currentWidth_ = width;
    const qreal size = textSize(width);
    delegate_->setTextSize(size);
    // Reports the selected tab, which runs the tab change.
    topHeaderView_->setFontSize(size);
    typeHereTF_->setFont(tessaly::Fonts::customFont(size));
    relayoutRows(true);
    scrollToBottom();
}

void ChatView::setChatMessages(const QList<tessaly::Message>& messages)
{
    if (whileCovered_->defer(chatTab, [this, messages] { setChatMessages(messages); }))
        return;
    showChat(messages);
}

void ChatView::followChat()
{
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
    if (whileCovered_->defer(historyTab, [this, items] { setDealerChat(items); }))
        return;
    showDealerChat(items);
}

void ChatView::followDealerChat()
{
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
    tableView_->scrollToBottom();
}

void ChatView::tabChanged(int index)
{
    stateIndex_ = index == chatTab ? chatTab : historyTab;
    tabChangedOnce_ = true;
    ChatLinesModel* shown = stateIndex_ == chatTab ? chatModel_ : dealerModel_;
    if (tableView_->model() != shown) {
        // The tab no longer shown draws its rows again when shown again
        // rather than keep their pictures while hidden.
        (stateIndex_ == chatTab ? dealerModel_ : chatModel_)->dropPictures();
        // A tab change does not scroll: the list keeps its offset.
        const int offset = tableView_->verticalScrollBar()->value();
        tableView_->setModel(shown);
        tableView_->doItemsLayout();
        tableView_->verticalScrollBar()->setValue(offset);
        tableView_->setAccessibleName(stateIndex_ == chatTab ? tessaly::LocalizationKeys::chat()
                                                             : tessaly::LocalizationKeys::history());
    }
    if (stateIndex_ == historyTab)
        typeHereTF_->clearFocus();
    place();
}

void ChatView::sendTypedText()
{
    const QString text = typeHereTF_->text();
    if (isBlank(text)) {
        typeHereTF_->clearFocus();
        return;
    }
    emit messageTyped(text, tableID_);
    typeHereTF_->clear();
}

void ChatView::localize()
{
    // Another language may turn the rows' direction round.
    chatModel_->dropPictures();
    dealerModel_->dropPictures();
    typeHereTF_->renamePlaceholder(tessaly::LocalizationKeys::typeHere());
    tableView_->setAccessibleName(stateIndex_ == chatTab ? tessaly::LocalizationKeys::chat()
                                                         : tessaly::LocalizationKeys::history());
}

void ChatView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void ChatView::place()
{
    const int w = width();
    const int h = height();
    const int headerHeight = qRound(h * 0.15);
    topHeaderView_->setGeometry(0, 0, w, headerHeight);
    const int field = !tabChangedOnce_ ? qRound(h * 0.13) : (stateIndex_ == chatTab ? fieldHeight : 0);
    typeHereTF_->setGeometry(0, h - field, w, field);
    // A collapsed field cannot be reached with Tab either.
    typeHereTF_->setVisible(field > 0);
    fieldLine_->setGeometry(0, 0, w, 2);
    scroll_->setGeometry(0, headerHeight, w, qMax(0, h - field - headerHeight));
    tableView_->setGeometry(0, listInset, w, qMax(0, scroll_->height() - 2 * listInset));
    relayoutRows();
}

void ChatView::relayoutRows(bool force)
{
    const int width = tableView_->viewport()->width();
    if (width == delegate_->lineWidth() && !force)
        return;
    delegate_->setLineWidth(width);
    tableView_->doItemsLayout();
}

} // namespace varnel

#pragma once

#include "app/controls/BaseView.h"

#include <QList>

#include <limits>

namespace tessaly {
class DealerChatItem;
class Message;
} // namespace tessaly

class QListView;

namespace varnel {

class ChatHeaderView;
class ChatLineDelegate;
class ChatLinesModel;
class CoolEditableTextField;
class DeferredWhileCovered;

// The chat panel of a table window: the history tab lists the table's dealer
// lines, the chat tab the players' messages with an input field under them.
// What is typed goes to the server as the table's chat; the panel never adds
// the player's own line, it shows what the table holds. The window feeds it
// the lists and its width.
class ChatView : public BaseView {
    Q_OBJECT
public:
    enum Tab { historyTab = 0, chatTab = 1 };

    explicit ChatView(qint64 tableID, QWidget* parent = nullptr);

    qint64 tableID() const { return tableID_; }
    // A table re-assignment moves the panel to the new table.
    void setTableID(qint64 tableID);
    qreal currentWidth() const { return currentWidth_; }
    int stateIndex() const { return stateIndex_; }

    ChatHeaderView* topHeaderView() const { return topHeaderView_; }
    QListView* tableView() const { return tableView_; }
    CoolEditableTextField* typeHereTF() const { return typeHereTF_; }
    ChatLinesModel* chatModel() const { return chatModel_; }
    ChatLinesModel* dealerModel() const { return dealerModel_; }

    // The text size of the panel: 10 up to a width of 300, else 13.
    static qreal textSize(qreal width);

    // The window's chat width for its size class.
    void applyWidth(qreal width);
    // The lists scroll to their end only while their tab is shown. While the
    // panel's window is covered (it paints nothing) the newest lists wait,
    // and the rows follow them once it paints again.
    void setChatMessages(const QList<tessaly::Message>& messages);
    void setDealerChat(const QList<tessaly::DealerChatItem>& items);
    // The table's dealer chat as the engine holds it now. A covered window
    // reads it when it paints again, and keeps no share of the list till
    // then: the table's next line would copy the whole list to append.
    // Dealer lines come a dozen a hand: a line after a quiet spell shows at
    // once, the lines behind it together at most every followMs (each
    // following lays out the whole list and repaints every row in view).
    void followDealerChat();
    static constexpr int followMs = 150;
    // The same for the players' chat.
    void followChat();
    // Reports what the field holds (messageTyped) unless it is blank.
    void sendTypedText();
    void scrollToBottom();
    void localize() override;

signals:
    // A chat line to send as typed, blanks included.
    void messageTyped(const QString& text, qint64 tableID);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The list's width changes with its scroll bar too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChat(const QList<tessaly::Message>& messages);
    void showDealerChat(const QList<tessaly::DealerChatItem>& items);
    void followDealerChatNow();
    void tabChanged(int index);
    void place();
    // Rows measured again for the list's width (force: for a new text size).
    void relayoutRows(bool force = false);

    qint64 tableID_;
    qreal currentWidth_ = 0;
    int stateIndex_ = historyTab;
    bool tabChangedOnce_ = false;
    ChatHeaderView* topHeaderView_;
    // The dark area around the list.
    BaseView* scroll_;
    QListView* tableView_;
    ChatLinesModel* chatModel_;
    ChatLinesModel* dealerModel_;
    ChatLineDelegate* delegate_;
    CoolEditableTextField* typeHereTF_;
    BaseView* fieldLine_;
    DeferredWhileCovered* whileCovered_;
    qint64 dealerFollowedMs_ = std::numeric_limits<qint64>::min() / 2;
    bool dealerFollowDue_ = false;
};

} // namespace varnel

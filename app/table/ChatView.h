#pragma once

#include "app/controls/ItemGroup.h"
#include "engine/foundation/ObservableClass.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <limits>
#include <memory>

namespace tessaly {
class DealerChatItem;
class Message;
} // namespace tessaly

namespace varnel {

class ChatHeaderView;
class ChatLineDelegate;
class ChatLinesModel;
class ChatListItem;
class CoolEditableTextField;
class DeferredWhileCovered;
class TextItem;

// The chat panel of a table window: the history tab lists the table's dealer
// lines, the chat tab the players' messages with an input field under them.
// What is typed goes to the server as the table's chat; the panel never adds
// the player's own line, it shows what the table holds. The window feeds it
// the lists and its width.
//
// The panel is painted by the table surface (SurfaceLayer::chatPanel): its
// background, the tabs, the rows and their scroll bar, the line over the
// field are items of it, and only the input field is a widget, over the
// surface in the window's view. Hidden until shown.
class ChatView : public QObject, public ItemGroup, public tessaly::ObservableClass {
    Q_OBJECT
public:
    enum Tab { historyTab = 0, chatTab = 1 };

    // The field is a child of fieldParent, which holds the surface or is it.
    ChatView(qint64 tableID, ItemCanvas& surface, QWidget* fieldParent, QObject* parent = nullptr);
    ~ChatView() override;

    qint64 tableID() const { return tableID_; }
    // A table re-assignment moves the panel to the new table.
    void setTableID(qint64 tableID);
    qreal currentWidth() const { return currentWidth_; }
    int stateIndex() const { return stateIndex_; }

    ChatHeaderView* topHeaderView() const { return topHeaderView_.get(); }
    ChatListItem* listItem() const { return list_; }
    // None once the window's view has gone.
    CoolEditableTextField* typeHereTF() const;
    ChatLinesModel* chatModel() const { return chatModel_; }
    ChatLinesModel* dealerModel() const { return dealerModel_; }
    const ChatLineDelegate& delegate() const { return *delegate_; }

    // The text size of the panel: 10 up to a width of 300, else 13.
    // The longest message the field takes.
    static constexpr int maxMessageLength = 200;
    static qreal textSize(qreal width);

    // The window's chat width for its size class.
    void applyWidth(qreal width);
    // A list's new lines take it to its end only while its tab is shown
    // and shows its end. While the panel's window is covered (it paints
    // nothing) the newest lists wait, and the rows follow them once it
    // paints again.
    void setChatMessages(const QList<tessaly::Message>& messages);
    void setDealerChat(const QList<tessaly::DealerChatItem>& items);
    // The table's dealer chat as the engine holds it now. A covered window
    // reads it when it paints again, and keeps no share of the list till
    // then: the table's next line would copy the whole list to append.
    // Dealer lines come a dozen a hand: a line after a quiet spell shows at
    // once, the lines behind it together at most every followMs (each
    // following lays out the list and repaints its place).
    void followDealerChat();
    static constexpr int followMs = 150;
    // The same for the players' chat.
    void followChat();
    // Reports what the field holds (messageTyped) unless it is blank or
    // the field covered.
    void sendTypedText();
    void scrollToBottom();
    void localize();
    // While something the surface paints lies over the panel (a break's
    // notice), the field, a widget over the surface, would stand clear of
    // it and take typing: it is hidden until uncovered.
    void setFieldCovered(bool covered);
    // The panel's tabs and its field, which are no items of it, go and come
    // with it.
    void setVisible(bool visible) override;

signals:
    // A chat line to send as typed, blanks included.
    void messageTyped(const QString& text, qint64 tableID);

protected:
    void place() override;
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    // "Type here", with the longest message the field takes.
    static QString placeholder();
    void showChat(const QList<tessaly::Message>& messages);
    void showDealerChat(const QList<tessaly::DealerChatItem>& items);
    void followDealerChatNow();
    void tabChanged(int index);
    // The model's rows changed: the list follows them if it shows them.
    void watch(ChatLinesModel* model);
    // The field's height now: collapsed on the history tab.
    int fieldHeight() const;
    // Shown with the panel while open and not covered.
    void showField();

    qint64 tableID_;
    qreal currentWidth_ = 0;
    int stateIndex_ = historyTab;
    bool tabChangedOnce_ = false;
    bool fieldCovered_ = false;
    std::unique_ptr<ChatLineDelegate> delegate_;
    ChatLinesModel* chatModel_;
    ChatLinesModel* dealerModel_;
    TextItem* background_;
    ChatListItem* list_;
    TextItem* fieldLine_;
    // Its items lie over the background, added after it.
    std::unique_ptr<ChatHeaderView> topHeaderView_;
    QPointer<CoolEditableTextField> typeHereTF_;
    DeferredWhileCovered* whileCovered_;
    qint64 dealerFollowedMs_ = std::numeric_limits<qint64>::min() / 2;
    bool dealerFollowDue_ = false;
};

} // namespace varnel

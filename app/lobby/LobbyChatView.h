#pragma once

#include "app/controls/BaseView.h"

#include <functional>
#include <optional>

class QListView;

namespace varnel {

class Button;
class LobbyChatDelegate;
class LobbyChatModel;
class PokerTextField;

// The lobby-wide chat. Collapsed: a strip with the latest messages as single
// lines beside a chat button. Open: the messages with sender, time and
// wrapping text, a close button, and a field with a "Send" button unless
// only the operator may write.
class LobbyChatView : public BaseView {
    Q_OBJECT
public:
    static constexpr int collapsedHeight = 44;
    static constexpr int openHeight = 360;

    explicit LobbyChatView(QWidget* parent = nullptr);

    void setOnChatStateChanged(std::function<void(bool)> action) { onChatStateChanged_ = std::move(action); }
    bool isOpened() const { return isOpened_; }
    bool historyRequested() const { return called_; }

    // Bus receivers. The owner calls settingRecieved() once it listens, for
    // the history of a site whose settings came before the panel.
    void settingRecieved();
    void reloadMessages();
    // Asks for the page before the oldest message shown.
    void fetchEarlierMessages();
    // The player scrolled to the top of the open list: the page before it,
    // asked once per oldest message.
    void reachedTop();
    void chatButtonTapped();
    void closeTapped();
    void sendMessage();

    LobbyChatModel* model() const { return model_; }
    LobbyChatDelegate* delegate() const { return delegate_; }
    QListView* tableView() const { return tableView_; }
    Button* chatButton() const { return chatButton_; }
    Button* closeButton() const { return closeButton_; }
    PokerTextField* textField() const { return textField_; }

signals:
    // The site's chat history, asked once after login when the site has a
    // lobby chat.
    void historyWanted();
    // The page of messages before the one with this id.
    void earlierWanted(qint64 beforeMessageID);
    // A line to send as typed.
    void messageTyped(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void localize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateChatState();
    void updateChatButton();
    void layoutViews();
    void scrollToBottomLater();
    void rowClicked(const QModelIndex& index);
    bool adminOnly() const;
    std::optional<qint64> oldestID() const;

    std::function<void(bool)> onChatStateChanged_;
    bool isOpened_ = false;
    bool called_ = false;
    qint64 earlierAskedBefore_ = 0;
    LobbyChatModel* model_;
    QListView* tableView_;
    LobbyChatDelegate* delegate_;
    Button* chatButton_;
    Button* closeButton_;
    PokerTextField* textField_;
};

} // namespace varnel

#pragma once

#include "app/controls/BaseView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace varnel {

class AspectFillImage;
class Button;
class LabelText;
class LobbyProfileViewCell;
class LogoutPopup;

// Who is logged in and what money the account holds: avatar, name, the
// loyalty rank (bordered operator only), a logout button, and the balances
// (available in the current currency, on tables, and points unless the skin
// hides them). Follows the account as it changes.
class LobbyProfileView : public BaseView {
    Q_OBJECT
public:
    static constexpr int headerHeight = 50;

    explicit LobbyProfileView(QWidget* parent = nullptr);
    ~LobbyProfileView() override;

    // The captions of the balance rows.
    static QStringList rows();

    LabelText* nameLabel() const { return nameLabel_; }
    Button* rankButton() const { return rankButton_; }
    Button* logoutButton() const { return logoutButton_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    LogoutPopup* logoutPopup() const;
    // Where the logout question shows: the lobby's whole view, not the
    // panel's column; the panel's parent until one is given.
    void setPopupHost(QWidget* host) { popupHost_ = host; }
    const QList<LobbyProfileViewCell*>& cells() const { return cells_; }

    void logoutTapped();
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadRows();
    void placeHeader();
    void updateAvailable();
    void avatarResponse();
    void playerRankChange();

    BaseView* topHeaderView_;
    BaseView* divider_;
    AspectFillImage* profileImageView_;
    LabelText* nameLabel_;
    Button* rankButton_;
    Button* logoutButton_;
    // Shown, it belongs to its host, which may go first.
    QPointer<LogoutPopup> logoutPopup_;
    QPointer<QWidget> popupHost_;
    BaseView* rowsView_;
    QList<LobbyProfileViewCell*> cells_;
};

} // namespace varnel

#pragma once

#include "app/controls/BaseView.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace tessaly {
class PlayerLevelStatus;
}

namespace varnel {

class AspectFillImage;
class Button;
class LabelText;
class LobbyProfileViewCell;
struct LobbyProfileFrames;

// Who is logged in and what money the account holds: avatar, name, the
// loyalty rank (bordered operator only), a logout button, and the balances
// (available in the current currency, on tables, and points unless the skin
// hides them). Follows the account as it changes.
class LobbyProfileView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyProfileView(QWidget* parent = nullptr);

    // The captions of the balance rows.
    static QStringList rows();

    LabelText* nameLabel() const { return nameLabel_; }
    Button* rankButton() const { return rankButton_; }
    Button* logoutButton() const { return logoutButton_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    // The logout button was pressed; the owner asks the question.
    void setOnLogoutTapped(std::function<void()> action) { onLogoutTapped_ = std::move(action); }
    const QList<LobbyProfileViewCell*>& cells() const { return cells_; }

    void logoutTapped();
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadRows();
    LobbyProfileFrames frames() const;
    void placeHeader();
    void placeRows();
    void updateAvailable();
    void avatarResponse();
    // The player's name as the table shows it, or "Unknown" without one.
    void showName();
    // The loyalty level on the rank button, or "Rank" before one came.
    void showRank();
    static const tessaly::PlayerLevelStatus* levelStatus();
    void playerRankChange();

    BaseView* topHeaderView_;
    BaseView* divider_;
    AspectFillImage* profileImageView_;
    LabelText* nameLabel_;
    Button* rankButton_;
    Button* logoutButton_;
    std::function<void()> onLogoutTapped_;
    BaseView* rowsView_;
    QList<LobbyProfileViewCell*> cells_;
};

} // namespace varnel

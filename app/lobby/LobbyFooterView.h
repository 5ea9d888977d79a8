#pragma once

#include "app/controls/BaseView.h"

#include <QList>
#include <QPair>

namespace varnel {

class LobbyFeatureButton;

// The strip of support links at the bottom of the lobby: the operator's
// chat room, live support, Twitter page, contact address and help page,
// side by side from the left, each at its fixed width or at the width its
// caption needs in the language shown, whichever is more.
class LobbyFooterView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyFooterView(QWidget* parent = nullptr);

    LobbyFeatureButton* publicChatRoomButton() const { return buttons_.at(0); }
    LobbyFeatureButton* liveSupportButton() const { return buttons_.at(1); }
    LobbyFeatureButton* twitterButton() const { return buttons_.at(2); }
    LobbyFeatureButton* generalInfoButton() const { return buttons_.at(3); }
    LobbyFeatureButton* learnEverythingButton() const { return buttons_.at(4); }
    const QList<LobbyFeatureButton*>& buttons() const { return buttons_; }

    // Least width of each link, left to right; 1034 in all.
    static constexpr int widths[] = {240, 140, 114, 290, 250};
    static constexpr int buttonHeight = 27;
    // Each link's x and width in a footer this wide, given the width each
    // caption needs: the widths above or the need where it is more; when the
    // row would not fit, the room beyond the captions' needs goes first.
    static QList<QPair<int, int>> linkSpans(int footerWidth, const QList<int>& needed);

    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void configureButtons();
    void layoutButtons();
    void placeButtons();

    QList<LobbyFeatureButton*> buttons_;
};

} // namespace varnel

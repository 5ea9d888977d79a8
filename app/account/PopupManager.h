#pragma once

#include <QPointer>

class QWidget;

namespace tessaly {
class Engine;
}

namespace varnel {

class ClickAbsorbView;
class LoginPopupView;

// The operator's post-login announcement over the main screen: one card on a
// dimming layer that swallows every click beside it; only its close and
// register buttons take it away. At most one showing at a time.
class PopupManager {
public:
    static constexpr int fadeInDelayMs = 100;

    explicit PopupManager(tessaly::Engine& engine);
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    static PopupManager& shared();
    // Whether the lobby shows the card when it appears: once per login, when
    // the operator has one to show.
    static bool shouldShow(bool freshLogin, bool showPopup);

    bool isShowing() const { return isShowing_; }
    LoginPopupView* blurView() const;
    ClickAbsorbView* backgroundView() const;

    void show(QWidget* view);
    void registerTapped();
    void hide();

private:
    void setupContent();

    bool isShowing_ = false;
    // Changes at every show and hide, so a fade-in that was due before a
    // hide does not run after it.
    int generation_ = 0;
    QPointer<ClickAbsorbView> backgroundView_;
    QPointer<LoginPopupView> blurView_;
};

} // namespace varnel

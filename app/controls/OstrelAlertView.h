#pragma once

#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelPopup.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tessaly {
class Timer;
}

namespace varnel {

class AlertDelegate;
class LabelText;
class PokerTextField;

// The application's question or notice box: a title, a text, an optional
// countdown after which it closes itself (on the engine's clock), optional
// input fields and a row of buttons, shown in a popup 250 wide over a view.
// Nothing blocks: each button runs its handler and then dismisses the alert.
// Build it (fields, then buttons: cancel first), then present it through an
// AlertManager; fields and buttons added after showing are not shown.
class OstrelAlertView : public QObject {
    Q_OBJECT
public:
    OstrelAlertView();
    ~OstrelAlertView() override;

    static std::unique_ptr<OstrelAlertView> create(const QString& popupTitle, const QString& descriptionText,
                                                   std::optional<int> expireDuration = std::nullopt);

    OstrelPopup* blurView() const { return blurView_; }

    const std::optional<QString>& popupTitle() const { return popupTitle_; }
    void setPopupTitle(const QString& title) { popupTitle_ = title; }
    const std::optional<QString>& descriptionText() const { return descriptionText_; }
    void setDescriptionText(const QString& text) { descriptionText_ = text; }

    const std::optional<int>& expireDuration() const { return expireDuration_; }
    // The countdown label follows every change.
    void setExpireDuration(std::optional<int> seconds);
    LabelText* timeLabel() const { return timeLabel_; }

    void setAlertDelegate(AlertDelegate* delegate) { alertDelegate_ = delegate; }
    bool isDismissing() const { return isDismissing_; }
    // The height of the box, computed once at the first show.
    int effectiveHeight();

    void setDefaultCompletionHandler(std::function<void()> handler) { defaultCompletionHandler_ = std::move(handler); }

    void addTextField(const QString& placeholder);
    const QList<PokerTextField*>& textfields() const { return textfields_; }
    void addAction(const QString& title, std::function<void()> handler = {});
    // Cancel: runs the default completion handler, then dismisses.
    void addCancelAction();
    const QList<DunmorButton*>& actionButtons() const { return actionButtons_; }

    void show(QWidget* host);
    // Closes the alert once: strips the buttons, tells the delegate, stops the
    // countdown and hides the popup.
    void dismiss();
    // One countdown step.
    void tickTime();

private:
    void runDefaultAndDismiss();
    DunmorButton* makeButton(const QString& title, std::function<void()> onPress);

    QPointer<OstrelPopup> blurView_;
    std::unique_ptr<tessaly::Timer> timer_;
    std::optional<QString> popupTitle_;
    std::optional<QString> descriptionText_;
    LabelText* timeLabel_ = nullptr;
    std::optional<int> expireDuration_;
    AlertDelegate* alertDelegate_ = nullptr;
    bool isDismissing_ = false;
    bool shown_ = false;
    std::optional<int> effectiveHeight_;
    std::function<void()> defaultCompletionHandler_;
    QList<PokerTextField*> textfields_;
    QList<DunmorButton*> actionButtons_;
    QPointer<DunmorButton> cancelButton_;
};

} // namespace varnel

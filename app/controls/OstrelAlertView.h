#pragma once

#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelPopup.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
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
class CanvasAlertView;
class ItemCanvas;
class LabelText;
class PokerTextField;

// The application's question or notice box: a title, a text, an optional
// countdown after which it closes itself (on the engine's clock), optional
// input fields and a row of buttons, shown in a popup 250 wide over a view.
// Nothing blocks: each button runs its handler and then dismisses the alert.
// Build it (fields, then buttons: cancel first), then present it through an
// AlertManager; fields and buttons added after showing are not shown.
// Over a window whose canvas paints everything (a table window) the same
// alert is painted by that canvas instead (CanvasAlertView); its fields
// stay widgets.
class OstrelAlertView : public QObject {
    Q_OBJECT
public:
    static constexpr int width = 250;
    static constexpr int margin = 10;
    static constexpr int fieldHeight = 40;
    static constexpr int buttonHeight = 44;

    OstrelAlertView();
    ~OstrelAlertView() override;

    static std::unique_ptr<OstrelAlertView> create(const QString& popupTitle, const QString& descriptionText,
                                                   std::optional<int> expireDuration = std::nullopt);

    // The widget popup; none once the alert is painted by a canvas.
    OstrelPopup* blurView() const { return blurView_; }
    // The painted form, when shown on a canvas.
    CanvasAlertView* canvasView() const { return canvasView_.get(); }

    const std::optional<QString>& popupTitle() const { return popupTitle_; }
    void setPopupTitle(const QString& title) { popupTitle_ = title; }
    const std::optional<QString>& descriptionText() const { return descriptionText_; }
    void setDescriptionText(const QString& text) { descriptionText_ = text; }

    const std::optional<int>& expireDuration() const { return expireDuration_; }
    // The countdown label follows every change.
    void setExpireDuration(std::optional<int> seconds);
    LabelText* timeLabel() const { return timeLabel_; }
    // What the countdown line shows.
    QString countdownText() const;

    void setAlertDelegate(AlertDelegate* delegate) { alertDelegate_ = delegate; }
    bool isDismissing() const { return isDismissing_; }
    // The height of the box, computed once at the first show.
    int effectiveHeight();
    // What a screen reader names the box: its title, or its text untitled.
    QString accessibleName() const;
    // Each button's width in a row of count.
    static int buttonWidth(int count);

    // Where the lines, fields and buttons lie in the box, from its top left.
    // The lines share what room the fields and buttons leave, each centred
    // in its share, as the widget form's layout gives it out.
    struct Layout {
        QRect title;
        QRect time;
        QRect text;
        QList<QRect> fields;
        QList<QRect> buttons;
    };
    Layout layout();

    void setDefaultCompletionHandler(std::function<void()> handler) { defaultCompletionHandler_ = std::move(handler); }

    void addTextField(const QString& placeholder);
    const QList<PokerTextField*>& textfields() const { return textfields_; }
    void addAction(const QString& title, std::function<void()> handler = {});
    // Cancel: runs the default completion handler, then dismisses; titled
    // Cancel in the language chosen, or title. Escape presses it.
    void addCancelAction();
    void addCancelAction(const QString& title);
    const QList<DunmorButton*>& actionButtons() const { return actionButtons_; }
    // The buttons' titles, left to right, once shown.
    QStringList actionTitles() const;
    // Presses the button at index as a click on it does; nothing once
    // dismissed.
    void pressAction(int index);
    // What Escape does: the cancel button, or a plain dismissal.
    void escape();

    void show(QWidget* host);
    // Shown painted by the canvas, over everything below z.
    void show(ItemCanvas& canvas, int z);
    // Closes the alert once: strips the buttons, tells the delegate, stops the
    // countdown and hides the popup.
    void dismiss();
    // One countdown step.
    void tickTime();

private:
    struct Action {
        QString title;
        std::function<void()> onPress;
    };

    void runDefaultAndDismiss();
    // Once for either form: the OK a button-less alert gets, the countdown.
    bool beginShow();
    void startCountdown();
    void addOkWhenButtonless();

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
    QList<Action> actions_;
    std::optional<int> cancelIndex_;
    QList<DunmorButton*> actionButtons_;
    std::unique_ptr<CanvasAlertView> canvasView_;
};

} // namespace varnel

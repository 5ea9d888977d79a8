/*
 * Carries one alert from building to dismissal, either as widgets in a popup or painted by a
 * canvas. Texts, fields and actions are collected first; a show() then passes beginShow, builds
 * its form from them and starts the countdown. A button, Escape and the end of the countdown all
 * lead to dismiss(), which drops the actions before it tells the delegate and hides the form in
 * use. Handlers and the delegate may destroy the alert while it is still running, so the code
 * around those calls works on copies and guarded pointers.
 */
#include "app/controls/OstrelAlertView.h"

#include "app/controls/AlertDelegate.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupBackgroundView.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NumberFormat.h"
#include "engine/foundation/TextHelpers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace varnel {

namespace {

constexpr int kWidth = OstrelAlertView::width;
constexpr int kMargin = OstrelAlertView::margin;
// The labels get the box's width less its margins: texts are measured there,
// so a text that wraps only inside the margins still gets its second line.
constexpr int kTextWidth = kWidth - 2 * kMargin;
constexpr int kLineSpacing = 2;
constexpr int kFieldSpacing = 6;
constexpr int kButtonSpacing = 12;
constexpr int kBlockSpacing = 8;

LabelText* alertLabel(const QString& text, qreal fontSize, QWidget* parent)
{
    auto* label = new LabelText(text, parent);
    label->setFont(tessaly::Fonts::customFont(fontSize));
    label->setTextColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    // The box is sized for the whole text, so show all of it.
    label->setMaximumNumberOfLines(0);
    return label;
}

// Has to measure with the same font call as alertLabel, or the box height and the drawn text drift
// apart.
int textHeight(const QString& text, qreal fontSize)
{
    return tessaly::TextHelpers::height(text, kTextWidth, tessaly::Fonts::customFont(fontSize));
}

} // namespace

OstrelAlertView::OstrelAlertView()
    : blurView_(new OstrelPopup(QSizeF(0, 0)))
{
}

OstrelAlertView::~OstrelAlertView()
{
    tessaly::debugPrintPretty(this, QStringLiteral("OstrelAlertViewMac Dealloc"));
    // The pointer clears itself when the popup is deleted elsewhere, by the canvas form of show()
    // or together with its host.
    if (!blurView_)
        return;
    if (blurView_->isVisible()) {
        // The host holds the popup until its fade-out ends; then it goes.
        blurView_->setAttribute(Qt::WA_DeleteOnClose);
        // A popup already fading needs no second hide: it reads the attribute set above when its
        // fade ends and deletes itself then.
        if (blurView_->isShowing())
            blurView_->hide();
    } else {
        delete blurView_;
    }
}

std::unique_ptr<OstrelAlertView> OstrelAlertView::create(const QString& popupTitle, const QString& descriptionText,
                                                         std::optional<int> expireDuration)
{
    auto alert = std::make_unique<OstrelAlertView>();
    alert->setPopupTitle(popupTitle);
    alert->setDescriptionText(descriptionText);
    if (expireDuration)
        alert->setExpireDuration(expireDuration);
    return alert;
}

void OstrelAlertView::setExpireDuration(std::optional<int> seconds)
{
    expireDuration_ = seconds;
    if (timeLabel_)
        timeLabel_->setText(countdownText());
    if (canvasView_)
        canvasView_->setCountdown(countdownText());
}

QString OstrelAlertView::countdownText() const
{
    return expireDuration_ ? tessaly::NumberFormat::showTickerFormat(*expireDuration_) : tessaly::LocalizationKeys::notAvailable();
}

QString OstrelAlertView::accessibleName() const
{
    return popupTitle_.value_or(QString()).isEmpty() ? descriptionText_.value_or(QString()) : *popupTitle_;
}

int OstrelAlertView::buttonWidth(int count)
{
    // One button is 200 wide, two are 250 / 2 - 24 = 101 each, three are 83 - 36 = 47. From five
    // on the result would be negative and becomes 0; the inner max keeps a count of 0 from
    // dividing by zero.
    return std::max(count == 1 ? 200 : kWidth / std::max(count, 1) - kButtonSpacing * count, 0);
}

OstrelAlertView::Layout OstrelAlertView::layout()
{
    const int height = effectiveHeight();
    const int fields = int(textfields_.size());
    // Before the first show the list may still be empty; the OK that beginShow adds is counted
    // already.
    const int buttons = std::max(int(actions_.size()), 1);
    const int rowTop = height - kMargin - buttonHeight;
    const int fieldsHeight = fields == 0 ? 0 : fields * fieldHeight + (fields - 1) * kFieldSpacing + kBlockSpacing;
    const int linesBottom = rowTop - kBlockSpacing - fieldsHeight;

    std::vector<int> lines{textHeight(popupTitle_.value_or(QString()), 15)};
    if (expireDuration_)
        lines.push_back(textHeight(countdownText(), 14));
    lines.push_back(textHeight(descriptionText_.value_or(QString()), 14));
    int natural = kLineSpacing * int(lines.size() - 1);
    for (const int line : lines)
        natural += line;
    // Spare height is split evenly. In a box 200 high without fields linesBottom is 138; a title
    // of 20 and a text of 40 need 62 with their gap, so each gets (138 - 10 - 62) / 2 = 33 more
    // and the text ends exactly at 138. A box too short gives 0, which keeps each line at its
    // measured height.
    const int share = std::max(0, linesBottom - kMargin - natural) / int(lines.size());

    Layout placed;
    QList<QRect> rects;
    int y = kMargin;
    for (const int line : lines) {
        rects << QRect(kMargin, y, kTextWidth, line + share);
        y += line + share + kLineSpacing;
    }
    placed.title = rects.first();
    placed.text = rects.last();
    // The countdown was pushed between title and text, so it is at index 1 whenever there is one.
    if (expireDuration_)
        placed.time = rects.at(1);
    y = linesBottom + kBlockSpacing;
    for (int i = 0; i < fields; ++i, y += fieldHeight + kFieldSpacing)
        placed.fields << QRect(kMargin, y, kTextWidth, fieldHeight);
    const int each = buttonWidth(buttons);
    const int row = buttons * each + (buttons - 1) * kButtonSpacing;
    // Centres the row: two buttons take 2 * 101 + 12 = 214 of the 230, so the first starts at 10 +
    // 8 = 18 and the second at 131.
    const int left = kMargin + (kTextWidth - row) / 2;
    for (int i = 0; i < buttons; ++i)
        placed.buttons << QRect(left + i * (each + kButtonSpacing), rowTop, each, buttonHeight);
    return placed;
}

int OstrelAlertView::effectiveHeight()
{
    // The first call, from show() or layout(), fixes the height; texts or fields changed later no
    // longer count. On top of the texts and the countdown's 22 come 96 without fields, 134 with
    // one and 180 with two.
    if (!effectiveHeight_) {
        const int fields = int(textfields_.size());
        int height = textHeight(popupTitle_.value_or(QString()), 15);
        const QString description = descriptionText_.value_or(QString());
        if (!description.isEmpty())
            height += textHeight(description, 14);
        if (expireDuration_)
            height += 22;
        height += 40 * fields + 6 * fields;
        height += 44 + 20;
        height += fields == 0 ? 32 : 24;
        effectiveHeight_ = height;
    }
    return *effectiveHeight_;
}

void OstrelAlertView::addTextField(const QString& placeholder)
{
    auto* field = new PokerTextField(false, false, 40, blurView_->containerView());
    field->setPlaceholderText(placeholder);
    field->setFont(tessaly::Fonts::customFont(14));
    // Stays hidden until the alert is shown and the field has its place.
    field->hide();
    textfields_.append(field);
}

void OstrelAlertView::addAction(const QString& title, std::function<void()> handler)
{
    // The handler may destroy the alert; the guard is then null and the dismissal is skipped.
    QPointer<OstrelAlertView> self(this);
    actions_.append({title, [self, handler] {
                         if (handler)
                             handler();
                         if (self)
                             self->dismiss();
                     }});
}

void OstrelAlertView::addCancelAction()
{
    addCancelAction(tessaly::LocalizationKeys::cancel());
}

void OstrelAlertView::addCancelAction(const QString& title)
{
    // Taken before the append, so it is the index the new action gets. After a second cancel
    // action, Escape presses the later one.
    cancelIndex_ = int(actions_.size());
    actions_.append({title, [this] { runDefaultAndDismiss(); }});
}

QStringList OstrelAlertView::actionTitles() const
{
    QStringList titles;
    for (const Action& action : actions_)
        titles << action.title;
    return titles;
}

void OstrelAlertView::pressAction(int index)
{
    if (isDismissing_ || index < 0 || index >= actions_.size())
        return;
    // The handler may dismiss the alert, which lets go of the actions.
    if (auto onPress = actions_.at(index).onPress)
        onPress();
}

void OstrelAlertView::escape()
{
    if (cancelIndex_)
        pressAction(*cancelIndex_);
    else
        dismiss();
}

void OstrelAlertView::runDefaultAndDismiss()
{
    // Same guard as in addAction: the completion handler may destroy the alert, and it runs from a
    // local copy.
    QPointer<OstrelAlertView> self(this);
    if (auto handler = defaultCompletionHandler_)
        handler();
    if (self)
        dismiss();
}

bool OstrelAlertView::beginShow()
{
    // Each alert is shown once; a dismissed one never comes back.
    if (shown_ || isDismissing_)
        return false;
    shown_ = true;
    // Has to come before either form is built, since both take their buttons from actions_.
    addOkWhenButtonless();
    return true;
}

void OstrelAlertView::addOkWhenButtonless()
{
    if (!actions_.isEmpty())
        return;
    // Makes Escape press this OK, so the completion handler runs that way too.
    cancelIndex_ = 0;
    actions_.append({tessaly::LocalizationKeys::ok(), [this] { runDefaultAndDismiss(); }});
}

void OstrelAlertView::startCountdown()
{
    if (!expireDuration_)
        return;
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(1000, true, [this] { tickTime(); });
}

void OstrelAlertView::show(QWidget* host)
{
    // beginShow comes last because it marks the alert as shown: a call without a host changes
    // nothing, and the alert can still be shown later.
    if (!host || !blurView_ || !beginShow())
        return;
    // The popup was created with an empty size and takes over its box size when it is first shown,
    // so this must come before that.
    blurView_->setPopupSize(QSizeF(kWidth, effectiveHeight()));

    const int count = int(actions_.size());
    QWidget* box = blurView_->containerView();
    for (int i = 0; i < count; ++i) {
        auto* button = new DunmorButton(box);
        button->setTitle(actions_.at(i).title, Qt::white, 13);
        button->updateAppearance();
        button->setActionHandler([this, i] { pressAction(i); });
        actionButtons_.append(button);
    }
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    outer->setSpacing(kBlockSpacing);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(kLineSpacing);
    inner->addWidget(alertLabel(popupTitle_.value_or(QString()), 15, box));
    if (expireDuration_) {
        timeLabel_ = alertLabel(countdownText(), 14, box);
        inner->addWidget(timeLabel_);
    }
    inner->addWidget(alertLabel(descriptionText_.value_or(QString()), 14, box));
    // The stretch gives the lines all the spare height, as share does in layout().
    outer->addLayout(inner, 1);

    if (!textfields_.isEmpty()) {
        auto* fields = new QVBoxLayout;
        fields->setSpacing(kFieldSpacing);
        for (PokerTextField* field : std::as_const(textfields_)) {
            field->setFixedHeight(fieldHeight);
            fields->addWidget(field);
            field->show();
        }
        outer->addLayout(fields);
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(kButtonSpacing);
    row->addStretch();
    for (DunmorButton* button : std::as_const(actionButtons_)) {
        button->setFixedSize(buttonWidth(count), buttonHeight);
        row->addWidget(button);
    }
    row->addStretch();
    outer->addLayout(row);

    blurView_->setAccessibleName(accessibleName());
    // Return presses the last button, hence the order of cancel first. beginShow has made sure
    // there is at least one.
    blurView_->setDefaultButton(actionButtons_.last());
    blurView_->setEscapeHandler([this] { escape(); });
    blurView_->show(host);
    // Only after the popup's show(), which puts the focus on the default button itself.
    if (!textfields_.isEmpty())
        textfields_.first()->setFocus(Qt::OtherFocusReason);
    startCountdown();
}

void OstrelAlertView::show(ItemCanvas& canvas, int z)
{
    if (!blurView_ || !beginShow())
        return;
    canvasView_ = std::make_unique<CanvasAlertView>(canvas, z, *this);
    // Its fields went to the canvas: the widget popup has nothing left.
    delete blurView_;
    canvasView_->show();
    startCountdown();
}

void OstrelAlertView::tickTime()
{
    // Zero is still displayed for one tick: a countdown of 3 goes to 2, 1 and 0 and closes the
    // alert on the fourth tick.
    if (!expireDuration_ || *expireDuration_ < 1) {
        if (timer_)
            timer_->stop();
        dismiss();
        return;
    }
    setExpireDuration(*expireDuration_ - 1);
}

void OstrelAlertView::dismiss()
{
    if (isDismissing_)
        return;
    // Set before anything else, so that a dismiss() or pressAction() coming back from the delegate
    // returns at once.
    isDismissing_ = true;
    textfields_.clear();
    // The button widgets stay on screen while the popup fades, so they must no longer call into
    // this alert.
    for (DunmorButton* button : std::as_const(actionButtons_))
        button->setActionHandler({});
    actionButtons_.clear();
    actions_.clear();
    cancelIndex_.reset();
    if (timer_)
        timer_->stop();
    // The delegate may let go of this alert: nothing below may need more than
    // what stays alive until the event loop runs again.
    if (AlertDelegate* delegate = alertDelegate_)
        delegate->alertDismissed(this);
    if (blurView_)
        blurView_->hide();
    if (canvasView_)
        canvasView_->hide();
}

} // namespace varnel

#include "app/controls/OstrelAlertView.h"

#include "app/controls/AlertDelegate.h"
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

constexpr int kWidth = 250;
constexpr int kMargin = 10;
// The labels get the box's width less its margins: texts are measured there,
// so a text that wraps only inside the margins still gets its second line.
constexpr int kTextWidth = kWidth - 2 * kMargin;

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
    if (!blurView_)
        return;
    if (blurView_->isVisible()) {
        // The host holds the popup until its fade-out ends; then it goes.
        blurView_->setAttribute(Qt::WA_DeleteOnClose);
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
        timeLabel_->setText(seconds ? tessaly::NumberFormat::showTickerFormat(*seconds) : QStringLiteral("N/A"));
}

int OstrelAlertView::effectiveHeight()
{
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
    field->hide();
    textfields_.append(field);
}

DunmorButton* OstrelAlertView::makeButton(const QString& title, std::function<void()> onPress)
{
    auto* button = new DunmorButton(blurView_->containerView());
    button->setTitle(title, Qt::white, 13);
    button->updateAppearance();
    button->setActionHandler(std::move(onPress));
    button->hide();
    actionButtons_.append(button);
    return button;
}

void OstrelAlertView::addAction(const QString& title, std::function<void()> handler)
{
    QPointer<OstrelAlertView> self(this);
    makeButton(title, [self, handler] {
        if (handler)
            handler();
        if (self)
            self->dismiss();
    });
}

void OstrelAlertView::addCancelAction()
{
    QPointer<OstrelAlertView> self(this);
    cancelButton_ = makeButton(tessaly::LocalizationKeys::cancel(), [self] {
        if (self)
            self->runDefaultAndDismiss();
    });
}

void OstrelAlertView::runDefaultAndDismiss()
{
    QPointer<OstrelAlertView> self(this);
    if (auto handler = defaultCompletionHandler_)
        handler();
    if (self)
        dismiss();
}

void OstrelAlertView::show(QWidget* host)
{
    // Each alert is shown once; a dismissed one never comes back.
    if (shown_ || isDismissing_ || !host || !blurView_)
        return;
    shown_ = true;
    blurView_->setPopupSize(QSizeF(kWidth, effectiveHeight()));

    if (actionButtons_.isEmpty()) {
        QPointer<OstrelAlertView> self(this);
        cancelButton_ = makeButton(tessaly::LocalizationKeys::ok(), [self] {
            if (self)
                self->runDefaultAndDismiss();
        });
    }
    const int count = int(actionButtons_.size());
    const int buttonWidth = count == 1 ? 200 : kWidth / count - 12 * count;

    QWidget* box = blurView_->containerView();
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    outer->setSpacing(8);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(2);
    inner->addWidget(alertLabel(popupTitle_.value_or(QString()), 15, box));
    if (expireDuration_) {
        timeLabel_ = alertLabel(tessaly::NumberFormat::showTickerFormat(*expireDuration_), 14, box);
        inner->addWidget(timeLabel_);
    }
    inner->addWidget(alertLabel(descriptionText_.value_or(QString()), 14, box));
    outer->addLayout(inner, 1);

    if (!textfields_.isEmpty()) {
        auto* fields = new QVBoxLayout;
        fields->setSpacing(6);
        for (PokerTextField* field : std::as_const(textfields_)) {
            field->setFixedHeight(40);
            fields->addWidget(field);
            field->show();
        }
        outer->addLayout(fields);
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    for (DunmorButton* button : std::as_const(actionButtons_)) {
        button->setFixedSize(std::max(buttonWidth, 0), 44);
        row->addWidget(button);
        button->show();
    }
    row->addStretch();
    outer->addLayout(row);

    // A screen reader names the box by its title, or by its text when untitled.
    blurView_->setAccessibleName(popupTitle_.value_or(QString()).isEmpty() ? descriptionText_.value_or(QString())
                                                                            : *popupTitle_);
    blurView_->setDefaultButton(actionButtons_.last());
    blurView_->setEscapeHandler([this] {
        if (cancelButton_)
            cancelButton_->click();
        else
            dismiss();
    });
    blurView_->show(host);
    if (!textfields_.isEmpty())
        textfields_.first()->setFocus(Qt::OtherFocusReason);

    if (expireDuration_) {
        timer_ = tessaly::Engine::current().scheduler().createTimer();
        timer_->start(1000, true, [this] { tickTime(); });
    }
}

void OstrelAlertView::tickTime()
{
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
    isDismissing_ = true;
    textfields_.clear();
    for (DunmorButton* button : std::as_const(actionButtons_))
        button->setActionHandler({});
    actionButtons_.clear();
    if (timer_)
        timer_->stop();
    // The delegate may let go of this alert: nothing below may need more than
    // what stays alive until the event loop runs again.
    if (AlertDelegate* delegate = alertDelegate_)
        delegate->alertDismissed(this);
    if (blurView_)
        blurView_->hide();
}

} // namespace varnel

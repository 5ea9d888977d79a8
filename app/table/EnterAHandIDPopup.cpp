/*
 * Takes a typed hand number, checks it and sends it on as a signal. The start button and Return
 * both end in startButtonTapped, which empties the field and then either raises an alert and stays
 * open, or emits replayRequested and hides. The layout is done by hand from the popup's size and
 * the labels' measured text.
 */
#include "app/table/EnterAHandIDPopup.h"

#include "app/controls/Button.h"
#include "app/controls/EditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

using tessaly::LocalizationKeys;

EnterAHandIDPopup::EnterAHandIDPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , replayerLabel_(new LabelText(LocalizationKeys::replayer(), containerView()))
    , enterAHandIDLabel_(new LabelText(LocalizationKeys::enterAHandId(), containerView()))
    , handIdTextfield_(new EditableTextField(containerView()))
    , cancelButton_(new Button(containerView()))
    , startButton_(new Button(containerView()))
{
    setObjectName(QStringLiteral("enterHandIdPopup"));
    replayerLabel_->setTextColor(Qt::white);
    enterAHandIDLabel_->setTextColor(Qt::white);
    handIdTextfield_->setObjectName(QStringLiteral("handIdField"));
    // A bezeled field, white with a thin border, as the system draws a plain
    // text field: on the dark popup a bare one shows no edge at all.
    handIdTextfield_->setBackgroundColor(Qt::white);
    // Set outright, not taken from the skin, so the text stays readable on the fixed white.
    handIdTextfield_->setTextColor(Qt::black);
    handIdTextfield_->setTextMargins(4, 0, 4, 0);
    ViewLayer::setBorder(handIdTextfield_, QColor(0x9a, 0x9a, 0x9a), 1);
    ViewLayer::setCornerRadius(handIdTextfield_, 3);
    handIdTextfield_->setAccessibleName(LocalizationKeys::enterAHandId());
    cancelButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaCancel()));
    startButton_->setBgImage(SkinImages::ctaAccent());
    cancelButton_->setActionHandler([this] { hide(); });
    startButton_->setActionHandler([this] { startButtonTapped(); });
    // Return in the field starts, as the start button does.
    connect(handIdTextfield_, &QLineEdit::returnPressed, this, &EnterAHandIDPopup::startButtonTapped);
    // The words come before the layout, because setupConstraints measures the labels by the text
    // they hold.
    localize();
    setupConstraints();
}

void EnterAHandIDPopup::show(QWidget* host)
{
    OstrelPopup::show(host);
    // Focus is asked for after the base call, and only if that call really brought the popup up.
    if (isShowing())
        handIdTextfield_->setFocus(Qt::OtherFocusReason);
}

void EnterAHandIDPopup::localize()
{
    replayerLabel_->setText(LocalizationKeys::replayer());
    enterAHandIDLabel_->setText(LocalizationKeys::enterAHandId());
    cancelButton_->setAttributedTitle(LocalizationKeys::cancel(), tessaly::Fonts::customFont(12), Qt::white);
    startButton_->setAttributedTitle(LocalizationKeys::start(), tessaly::Fonts::customFont(12), Qt::white);
    setAccessibleName(LocalizationKeys::replayer());
}

// The characters are checked by hand because toLongLong alone would also take blanks around the
// number; it is then left to judge the range. "+42" gives 42, "-5" passes the characters but fails
// as a number below 1, and " 42" or "4.2" fails at a character.
std::optional<qint64> EnterAHandIDPopup::parseHandId(const QString& text)
{
    qsizetype at = 0;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        at = 1;
    // An empty text or a lone sign has no digit to test, so the loop below would let it through.
    if (at == text.size())
        return std::nullopt;
    for (qsizetype i = at; i < text.size(); ++i) {
        // ASCII digits only: no blanks, no other scripts' digits.
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool inRange = false;
    // With only digits left, this fails on size alone: 9223372036854775807 is the largest number
    // taken.
    const qint64 number = text.toLongLong(&inRange, 10);
    // No hand has a number of 0 or below: such a request could only fail.
    if (!inRange || number <= 0)
        return std::nullopt;
    return number;
}

void EnterAHandIDPopup::startButtonTapped()
{
    // Read before the field is cleared. It is cleared on both outcomes, so a refused number has to
    // be typed afresh.
    const std::optional<qint64> hand = parseHandId(handIdTextfield_->text());
    handIdTextfield_->clear();
    if (!hand) {
        tessaly::showPopupWithTitle(LocalizationKeys::error(), LocalizationKeys::onlyNumbersAreValid());
        return;
    }
    emit replayRequested(*hand);
    hide();
}

void EnterAHandIDPopup::setupConstraints()
{
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    const QSize replayer = replayerLabel_->sizeHint();
    replayerLabel_->setGeometry((width - replayer.width()) / 2, 4, replayer.width(), replayer.height());
    const QSize enter = enterAHandIDLabel_->sizeHint();
    // A long text is held to the popup's width less 8, which leaves 4 free on each side.
    const int enterWidth = qMin(width - 8, enter.width());
    // bottom() is the last row inside the label, hence the 1 before the gap of 4.
    enterAHandIDLabel_->setGeometry((width - enterWidth) / 2, replayerLabel_->geometry().bottom() + 1 + 4, enterWidth,
                                    enter.height());
    const QRect cancel(10, height - 10 - 26, 60, 26);
    cancelButton_->setGeometry(cancel);
    startButton_->setGeometry(width - 10 - 60, cancel.top(), 60, 26);
    // Built upwards from the buttons: in a popup of 160 by 120 they stand at 84, with left edges
    // at 10 and 90, and the field lies at 54, 140 wide, from the left edge of Cancel to the right
    // edge of Start. The 1 is there because right() is the last column inside.
    handIdTextfield_->setGeometry(cancel.left(), cancel.top() - 10 - 20, startButton_->geometry().right() - cancel.left() + 1, 20);
}

} // namespace varnel

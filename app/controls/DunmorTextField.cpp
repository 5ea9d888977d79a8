/*
 * Stacks an input, a description, an error line and a second placeholder label by hand, without a
 * layout. place() computes their geometry from the current size and error state, and runs at
 * construction, on resize and when the error state changes. Text changes reach textDidChange(),
 * which updates the label and then calls the owner; focus is followed through an event filter on
 * the input.
 */
#include "app/controls/DunmorTextField.h"

#include "app/controls/ClickThroughtLabel.h"
#include "app/controls/PokerTextField.h"
#include "engine/foundation/Fonts.h"

#include <QEvent>

namespace varnel {

DunmorTextField::DunmorTextField(bool hasImage, bool passWord, qreal textFieldHeight, QWidget* parent)
    : BaseView(parent)
    , textField_(new PokerTextField(hasImage, passWord, textFieldHeight, this))
    , errorLine_(new BaseView(this))
    , descriptionLabel_(new LabelText(this))
    , fakePlaceholderLabel_(new ClickThroughtLabel(this))
    , textFieldHeight_(textFieldHeight)
{
    errorLine_->setBackgroundColor(Qt::red);
    errorLine_->hide();
    descriptionLabel_->setFont(tessaly::Fonts::customFont(10));
    fakePlaceholderLabel_->setFont(tessaly::Fonts::customFont(14));
    fakePlaceholderLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fakePlaceholderLabel_->setTextColor(Qt::lightGray);
    fakePlaceholderLabel_->raise();
    textField_->installEventFilter(this);
    connect(textField_, &QLineEdit::textChanged, this, [this] { textDidChange(textField_); });
    place();
}

void DunmorTextField::place()
{
    const int fieldHeight = qRound(textFieldHeight_);
    textField_->setGeometry(0, 0, width(), fieldHeight);
    const QSize description = descriptionLabel_->sizeHint();
    // Overlaps the input's last pixel row: with a field height of 40 the description starts at 39.
    descriptionLabel_->setGeometry(0, fieldHeight - 1, std::min(width(), description.width()), description.height());
    fakePlaceholderLabel_->setGeometry(0, 0, std::max(0, width() - 8), fieldHeight);
    // QRect::right() is the last column inside, so a description 60 wide at 0 gives 59 + 1 = 60.
    // Without an error the line takes the full width.
    const int lineWidth = isError_ ? descriptionLabel_->geometry().right() + 1 : width();
    errorLine_->setGeometry(0, height() - 1, lineWidth, 1);
}

void DunmorTextField::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void DunmorTextField::setError(bool error)
{
    // Must be stored before place(), which reads it for the line's width.
    isError_ = error;
    errorLine_->setVisible(error);
    place();
}

bool DunmorTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textField_) {
        if (event->type() == QEvent::FocusIn)
            isEditing_ = true;
        else if (event->type() == QEvent::FocusOut)
            isEditing_ = false;
    }
    return BaseView::eventFilter(watched, event);
}

void DunmorTextField::textDidChange(PokerTextField* field)
{
    if (!field->placeholderText().isEmpty())
        fakePlaceholderLabel_->setText(field->text().isEmpty() ? QString() : field->placeholderText());
    // Calls a copy, so a handler that replaces onTextChange_ does not destroy the function that is
    // running.
    if (auto onTextChange = onTextChange_)
        onTextChange(field->text());
}

} // namespace varnel

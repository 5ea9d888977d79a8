/*
 * Styles a rounded input that starts read-only and opens for typing once it is given a
 * placeholder. setPlaceholder() goes through updatePlaceholder(), which resets the field, while
 * renamePlaceholder() does so only when none is stored.
 */
#include "app/controls/CoolEditableTextField.h"

#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

namespace varnel {

CoolEditableTextField::CoolEditableTextField(QWidget* parent)
    : EditableTextField(parent)
{
    setReadOnly(true);
    setBackgroundColor(tessaly::Colors::greyBgLight());
    ViewLayer::of(this).setCornerRadius(8);
    setFont(tessaly::Fonts::customFont(14));
    setTextColor(tessaly::Skin::shared().config().colors.textColor);
}

void CoolEditableTextField::setPlaceholder(const std::optional<QString>& placeholder)
{
    placeholder_ = placeholder;
    updatePlaceholder();
}

void CoolEditableTextField::renamePlaceholder(const QString& placeholder)
{
    if (!placeholder_) {
        setPlaceholder(placeholder);
        return;
    }
    // Skips updatePlaceholder(), which would clear the typed text and lift read-only.
    placeholder_ = placeholder;
    setPlaceholderText(placeholder);
}

void CoolEditableTextField::updatePlaceholder()
{
    // An empty optional leaves the text, hint and read-only state alone, but makes the next
    // renamePlaceholder() act as the first.
    if (!placeholder_)
        return;
    setReadOnly(false);
    setText(QString());
    setPlaceholderColor(tessaly::Colors::inactiveText());
    setPlaceholderText(*placeholder_);
}

void CoolEditableTextField::applyStyle()
{
    setEchoMode(QLineEdit::Password);
    setBackgroundColor(tessaly::Colors::greyBgLight());
    ViewLayer::of(this).setCornerRadius(8);
}

} // namespace varnel

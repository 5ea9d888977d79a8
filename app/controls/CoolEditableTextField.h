#pragma once

#include "app/controls/EditableTextField.h"

#include <optional>

namespace varnel {

// A plain rounded input on the light grey background, regular font at 14 in
// the skin's text colour. Giving it a placeholder makes it editable and empty;
// applyStyle() turns it into a password input.
class CoolEditableTextField : public EditableTextField {
    Q_OBJECT
public:
    explicit CoolEditableTextField(QWidget* parent = nullptr);

    const std::optional<QString>& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::optional<QString>& placeholder);
    // The placeholder in the words of another language. The first one is
    // given as by setPlaceholder; later ones change only the words: what was
    // typed stays, and so does a field made read-only.
    void renamePlaceholder(const QString& placeholder);
    void applyStyle();

private:
    void updatePlaceholder();

    std::optional<QString> placeholder_;
};

} // namespace varnel

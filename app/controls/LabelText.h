#pragma once

#include "app/controls/MacLabel.h"

namespace varnel {

// The label screens create. The text constructor gives the look most screens
// want: the regular font at 12.5, white (the skin's text colour under skin
// 142), centred, word-wrapped to at most two lines.
class LabelText : public MacLabel {
    Q_OBJECT
public:
    explicit LabelText(QWidget* parent = nullptr);
    explicit LabelText(const QString& text, QWidget* parent = nullptr);

    // Applies the text constructor's look to any label.
    static void applyTextLook(MacLabel* label, const QString& text);
    // The text constructor's colour, for a text painted in a label's stead.
    static QColor textLookColour();
};

} // namespace varnel

/*
 * Builds labels with a shared caption look, whose colour follows the skin, and offers that look
 * and colour as static functions so other MacLabels and painted texts can match it.
 */
#include "app/controls/LabelText.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

namespace varnel {

LabelText::LabelText(QWidget* parent)
    : MacLabel(parent)
{
}

LabelText::LabelText(const QString& text, QWidget* parent)
    : MacLabel(parent)
{
    applyTextLook(this, text);
}

void LabelText::applyTextLook(MacLabel* label, const QString& text)
{
    label->setText(text);
    label->setFont(tessaly::Fonts::customFont(12.5));
    label->setTextColor(textLookColour());
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumNumberOfLines(2);
    // Without wrapping, the two-line limit would matter only for explicit line breaks.
    label->setWordWrap(true);
}

QColor LabelText::textLookColour()
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    return skin.skinColouredCaptions() ? skin.colors.textColor : QColor(Qt::white);
}

} // namespace varnel

#pragma once

#include "app/controls/OstrelPopup.h"

namespace varnel {

class Button;
class LabelText;

// A notice popup: a centred title and message over an OK button that closes
// it. show(title, message, host) is the one call screens make; the popup
// deletes itself once it has been hidden. A window whose canvas paints
// everything over it shows the same notice painted (CanvasMessagePopup).
class OstrelMessagePopup : public OstrelPopup {
    Q_OBJECT
public:
    static constexpr QSizeF boxSize{320, 220};

    explicit OstrelMessagePopup(QSizeF popupSize, QWidget* parent = nullptr);

    Button* okButton() const { return okButton_; }
    LabelText* mainLabel() const { return mainLabel_; }

    static OstrelMessagePopup* show(const QString& title, const QString& message, QWidget* host);
    using OstrelPopup::show;

    // Where the text and the OK button lie in a box of that size.
    static QRect textRect(const QSize& box);
    static QRect okRect(const QSize& box);
    // What a screen reader names the notice: its title, or its message
    // untitled.
    static QString accessibleName(const QString& title, const QString& message);

    // The title in bold 16 and the message in 14, white, centred, with two
    // line breaks between them; both shown as plain text.
    static QString messageMarkup(const QString& title, const QString& message);

private:
    Button* okButton_;
    LabelText* mainLabel_;
};

} // namespace varnel

#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;
class PopupButton;

// The language page of the settings panel: the skin's languages by their
// names; a choice is stored and every screen sets its texts again (and the
// windows turn to the writing direction of the texts shown).
class ChangeLanguageView : public BaseView {
    Q_OBJECT
public:
    explicit ChangeLanguageView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    PopupButton* changeButton() const { return changeButton_; }

    void languageChanged();

protected:
    void localize() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    LabelText* label_;
    PopupButton* changeButton_;
};

} // namespace varnel

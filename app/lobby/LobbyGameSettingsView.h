#pragma once

#include "app/controls/BaseView.h"
#include "app/lobby/DropdownType.h"

#include <QStringList>

namespace varnel {

class LabelText;
class PopupButton;

// One filter drop-down of the lobby: a small title over a pop-up button with
// the choices of its kind. A pick is stored in the engine's filters, which
// asks the server for the list again. The filter names and values stored do
// not depend on the language shown.
class LobbyGameSettingsView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyGameSettingsView(DropdownType type, QWidget* parent = nullptr);

    DropdownType type() const { return type_; }
    PopupButton* dropdownButton() const { return dropdownButton_; }
    LabelText* topLabel() const { return topLabel_; }

    // The choice the row starts with and returns to: the first variant, the
    // last choice of every other kind.
    int defaultIndex() const;
    // Selects a choice without storing it as a filter.
    void selectWithoutSending(int index);

    void localize() override;
    // A new currency list: the choices are rebuilt and the currency the
    // filters hold stays selected (the first one when it is gone).
    void updateCurrencies();

    // The filter name a pick of this kind is stored under.
    static QString filterName(DropdownType type);
    // The localisation key of the title.
    static QString titleKey(DropdownType type);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What each choice is stored as, and what it shows.
    QStringList choiceValues() const;
    QStringList choiceTexts() const;
    void fill(int selected);
    void valueChangedForPopupButton(int index);

    DropdownType type_;
    PopupButton* dropdownButton_;
    LabelText* topLabel_;
    bool filling_ = false;
};

} // namespace varnel

#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class CurrencyButton;

// The two-currency switch of the lobby's filter bar on the operator skin
// that has one: a pick writes the lobby's currency filter, which asks for
// the list again. It starts on the first currency and writes it at once; a
// currency the skin lacks leaves the lobby where it is, and the switch
// always shows the currency the lobby lists.
class LobbyCurrencyView : public BaseView {
    Q_OBJECT
public:
    static constexpr qint64 firstCurrencyId = 16;
    static constexpr qint64 secondCurrencyId = 18;

    explicit LobbyCurrencyView(QWidget* parent = nullptr);

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    void updateSelection();

    CurrencyButton* firstButton() const { return firstButton_; }
    CurrencyButton* secondButton() const { return secondButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int selectedIndex_ = 0;
    CurrencyButton* firstButton_;
    CurrencyButton* secondButton_;
};

} // namespace varnel

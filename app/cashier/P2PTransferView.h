#pragma once

#include "app/controls/SettingContainerView.h"

#include <functional>

namespace varnel {

class Button;
class CoolEditableTextField;

// The transfer box of the cashier: an amount, the receiving player's name
// and the transfer button. It only collects the two texts; its owner checks
// and sends them through onTransferTap. The texts are those of the language
// it was built in.
class P2PTransferView : public SettingContainerView {
    Q_OBJECT
public:
    explicit P2PTransferView(QWidget* parent = nullptr);

    Button* transferButton() const { return transferButton_; }
    CoolEditableTextField* amountTf() const { return amountTf_; }
    CoolEditableTextField* playerName() const { return playerName_; }

    std::function<void()> onTransferTap;
    void transferTapped();

protected:
    void localize() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CoolEditableTextField* amountTf_;
    CoolEditableTextField* playerName_;
    Button* transferButton_;
};

} // namespace varnel

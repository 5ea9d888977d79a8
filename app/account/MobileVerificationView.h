#pragma once

#include "app/controls/SettingContainerView.h"

namespace varnel {

class Button;
class CoolEditableTextField;
class LabelText;

// The phone box of the settings panel: asks the server to text a code to the
// account's number and submits the code (digits only). The account's phone
// state covers the box while it is anything but unverified.
class MobileVerificationView : public SettingContainerView {
    Q_OBJECT
public:
    explicit MobileVerificationView(QWidget* parent = nullptr);

    Button* getCodeBtn() const { return getCodeBtn_; }
    Button* submitBtn() const { return submitBtn_; }
    CoolEditableTextField* verificationCodeTF() const { return verificationCodeTF_; }
    LabelText* explanationLbl() const { return explanationLbl_; }
    LabelText* overlayLbl() const { return overlayLbl_; }

    void getCodeTapped();
    void submitCode();
    void showPhoneStatus();
    void localize() override;

signals:
    // A code is wanted by text message.
    void smsCodeWanted();
    void smsCodeEntered(const QString& code);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupControls();
    void place();

    Button* getCodeBtn_ = nullptr;
    CoolEditableTextField* verificationCodeTF_;
    LabelText* explanationLbl_;
    Button* submitBtn_ = nullptr;
    LabelText* overlayLbl_;
};

} // namespace varnel

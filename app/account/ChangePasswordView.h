#pragma once

#include "app/controls/SettingContainerView.h"

#include <functional>
#include <optional>

namespace varnel {

class CoolEditableTextField;
class PaddedButton;

// The password page of the settings panel: current, new and confirmed
// password, checked here before the panel sends the change.
class ChangePasswordView : public SettingContainerView {
    Q_OBJECT
public:
    static constexpr int minimumLength = 5;

    explicit ChangePasswordView(QWidget* parent = nullptr);

    CoolEditableTextField* currentPass() const { return currentPass_; }
    CoolEditableTextField* newPass() const { return newPass_; }
    CoolEditableTextField* confirmPass() const { return confirmPass_; }
    PaddedButton* submitButton() const { return submitButton_; }
    void setOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }

    void submitTapped();
    void localize() override;

    // The first check the entries fail, as its message; nothing when they
    // pass. The current password is compared only with a saved one: without
    // it the server judges what was typed.
    static std::optional<QString> failedCheck(const QString& current, const QString& next, const QString& confirmed,
                                              const std::optional<QString>& saved);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CoolEditableTextField* currentPass_;
    CoolEditableTextField* newPass_;
    CoolEditableTextField* confirmPass_;
    PaddedButton* submitButton_;
    std::function<void()> onSubmit_;
};

} // namespace varnel

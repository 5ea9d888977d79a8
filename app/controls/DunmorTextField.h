#pragma once

#include "app/controls/BaseView.h"

#include <functional>

namespace varnel {

class ClickThroughtLabel;
class LabelText;
class PokerTextField;

// A form row: an input with a floating placeholder (shown in light grey at
// the input's right edge once the input has text), a description line under
// it and a red error line at the bottom. Every change of the text is
// reported to onTextChange. The owner sets the row's height.
class DunmorTextField : public BaseView {
    Q_OBJECT
public:
    DunmorTextField(bool hasImage, bool passWord, qreal textFieldHeight, QWidget* parent = nullptr);

    PokerTextField* textField() const { return textField_; }
    LabelText* descriptionLabel() const { return descriptionLabel_; }
    BaseView* errorLine() const { return errorLine_; }
    ClickThroughtLabel* fakePlaceholderLabel() const { return fakePlaceholderLabel_; }

    bool isEditing() const { return isEditing_; }
    bool isError() const { return isError_; }
    void setError(bool error);
    void setOnTextChange(std::function<void(const QString&)> onTextChange) { onTextChange_ = std::move(onTextChange); }

    // Owners call it too after setting the text in code.
    void textDidChange(PokerTextField* field);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    bool isEditing_ = false;
    PokerTextField* textField_;
    BaseView* errorLine_;
    LabelText* descriptionLabel_;
    ClickThroughtLabel* fakePlaceholderLabel_;
    qreal textFieldHeight_;
    std::function<void(const QString&)> onTextChange_;
    bool isError_ = false;
};

} // namespace varnel

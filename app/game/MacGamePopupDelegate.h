#pragma once

namespace varnel {

// Hears which button of the table window's question was pressed; the popup
// still shows the question (and its type) during the call.
class MacGamePopupDelegate {
public:
    virtual ~MacGamePopupDelegate() = default;
    virtual void popupButtonOneTapped() = 0;
    virtual void popupButtonTwoTapped() = 0;
    virtual void popupButtonThreeTapped() = 0;
};

} // namespace varnel

#pragma once

#include <QString>

class QWidget;

namespace varnel {

class OstrelMessagePopup;

// The message popup of the account pages: shown over the main screen (the
// root controller's view) rather than over the small page that reports it;
// over the page's window when there is no root controller.
class AccountMessage {
public:
    static OstrelMessagePopup* show(const QString& title, const QString& message, QWidget* page);
};

} // namespace varnel

#pragma once

#include <QString>

class QWidget;

namespace varnel {

class OstrelMessagePopup;

// The message popup of the account pages: shown over the whole screen the
// page is part of (its window's content, the root controller's view in the
// main window) rather than over the small page that reports it.
class AccountMessage {
public:
    static OstrelMessagePopup* show(const QString& title, const QString& message, QWidget* page);
};

} // namespace varnel

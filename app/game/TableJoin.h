#pragma once

#include <QPointer>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class TableWindow;
class OstrelAlertView;

// Joining a table window's table: a private table's password question, the
// join request, and the loader that covers the window until the table's
// snapshot comes or gives up after the window's loader time-out.
class TableJoin {
public:
    explicit TableJoin(TableWindow& window) : window_(window) {}

    // The window shows before the table's snapshot: a private table asks its
    // password once, any other joins at once.
    void join(const tessaly::ActiveTableModel& model);
    void askPassword();
    // The open password question, if any.
    OstrelAlertView* passwordPrompt() const;
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }

    void showLoader();
    void hideLoader();
    bool isLoaderShown() const { return loaderShown_; }

private:
    TableWindow& window_;
    bool loaderShown_ = false;
    bool shownPasswordOnViewAppeared_ = false;
    QPointer<OstrelAlertView> passwordPrompt_;
};

} // namespace varnel

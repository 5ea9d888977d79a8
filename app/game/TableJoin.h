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
// snapshot comes or gives up after the window's loader time-out, when the
// window says the table could not be loaded and offers to try again.
class TableJoin {
public:
    explicit TableJoin(TableWindow& window) : window_(window) {}

    // The window shows before the table's snapshot: a private table asks its
    // password once, any other joins at once.
    void join(const tessaly::ActiveTableModel& model);
    void askPassword();
    // The open password question, if any.
    OstrelAlertView* passwordPrompt() const;
    // An open password question asked again in the language chosen, with
    // what was typed so far.
    void localize();
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }

    void showLoader();
    void hideLoader();
    bool isLoaderShown() const { return loaderShown_; }
    // The table's details never came within the loader's time: the window
    // says so over the table and offers to ask again or to close.
    void tellNotLoaded();
    OstrelAlertView* notLoadedNotice() const;
    // The table's details came: the loader, and a notice that they had not,
    // go.
    void detailsCame();

private:
    TableWindow& window_;
    bool loaderShown_ = false;
    bool shownPasswordOnViewAppeared_ = false;
    QPointer<OstrelAlertView> passwordPrompt_;
    QPointer<OstrelAlertView> notLoaded_;
};

} // namespace varnel

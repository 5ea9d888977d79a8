#pragma once

#include "app/controls/AlertManager.h"
#include "app/controls/Alertable.h"
#include "engine/connection/ConnectionStatus.h"
#include "engine/foundation/Notification.h"
#include "engine/foundation/ObservableClass.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace varnel {

// The base of the application's screen controllers: a view built in code on
// first use (loadView, then setup once), localize() again on every language
// change, a place on the bus, and a stack of non-blocking alerts shown over
// the view. Subclasses that want the server's warnings register
// showWarningNotification for showWarning. Every registration ends when the
// controller is destroyed.
class BaseController : public QObject, public tessaly::ObservableClass, public Alertable {
    Q_OBJECT
public:
    explicit BaseController(QObject* parent = nullptr);
    ~BaseController() override;

    // The controller's view, made on first use.
    QWidget* view();
    bool isViewLoaded() const { return !view_.isNull(); }

    AlertManager& alertManager() { return alertManager_; }

    // Builds the content; runs once, after the view was made.
    virtual void setup() {}
    // Sets the texts again; runs on every language change.
    virtual void localize() {}
    // Shows a WarningMessage carried by the notification; ignores anything else.
    virtual void showWarningNotification(const tessaly::Notification& notification);

    void showAlert(const QString& title, const QString& message, std::function<void()> completion) override;

    // The dimming overlay over the view.
    void showOverlay(const QString& message, bool autoHide);
    void hideOverlay(bool animated);
    // The connection state's text over the view; it fades shortly after the
    // state the screens wait for: logged in once a login has succeeded in
    // this run, checked in before that.
    void showConnectionStatus(tessaly::ConnectionStatus status);

protected:
    // Where the overlay shows: a widget over the view, as OverlayView does;
    // a window whose canvas paints everything over it paints it there.
    virtual void putOverlay(std::function<QString()> message, bool autoHide, const QString& detail);
    virtual void takeOverlay(bool animated);

    // A plain widget; subclasses that need another root view override it.
    virtual QWidget* loadView();
    virtual void viewDidLoad();

private:
    void present(const QString& title, const QString& message, std::function<void()> completion);

    QPointer<QWidget> view_;
    AlertManager alertManager_;
};

} // namespace varnel

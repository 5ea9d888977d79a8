#pragma once

#include "app/controls/BaseController.h"
#include "engine/foundation/AuthTokenResponse.h"
#include "engine/foundation/CasinoInfo.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <memory>
#include <optional>



namespace varnel {

class WebView;

// The in-app web window of one casino game: asks the server for a casino
// token, then loads the game's page with the token, the operator id and the
// parameters the lobby prepared. The token is given back when the window
// closes and again when the controller goes.
class SafariController : public BaseController {
    Q_OBJECT
public:
    static inline const QString userAgent = QStringLiteral(
        "Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/91.0.4472.120 Mobile "
        "Safari/537.36");

    SafariController(tessaly::CasinoInfo casinoItem, QMap<QString, QString> parameters, QObject* parent = nullptr);
    ~SafariController() override;

    const tessaly::CasinoInfo& casinoItem() const { return casinoItem_; }
    const QMap<QString, QString>& parameters() const { return parameters_; }
    const std::optional<tessaly::AuthTokenResponse>& authResponse() const { return authResponse_; }
    WebView* webView() const { return webView_.get(); }
    QProgressBar* spinningIndicator() const { return spinningIndicator_; }
    // The client's own words where the page failed to load; none before.
    QLabel* failureLabel() const { return failureLabel_; }

    void recievedToken(const tessaly::Notification& notification);
    // The window is closing: the token goes back to the server.
    void windowWillClose();

protected:
    void setup() override;

private:
    void setupSpinner();
    void setupWebView();
    void loadCasinoPage();
    // In place of the page: the address it failed at holds the token and
    // the operator id, so neither the window nor the log shows it.
    void pageFailedToLoad(int httpStatus);
    // Once per window: on close, or when the controller goes without one.
    void giveTokenBack();

    tessaly::CasinoInfo casinoItem_;
    QMap<QString, QString> parameters_;
    std::optional<tessaly::AuthTokenResponse> authResponse_;
    std::unique_ptr<WebView> webView_;
    QPointer<QProgressBar> spinningIndicator_;
    QPointer<QLabel> failureLabel_;
    bool tokenGivenBack_ = false;
};

} // namespace varnel

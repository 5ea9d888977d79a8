/*
 * Shows one casino page behind a token request. setup() puts a spinner and a web view in the same
 * grid cell, starts listening and asks the socket for a token; the answer arrives as a
 * notification, completes parameters_ and starts the load. A failed load swaps both widgets for a
 * message. Closing the window and destroying the controller both lead to giveTokenBack(), where
 * tokenGivenBack_ lets only the first call through.
 */
#include "app/shell/SafariController.h"

#include "app/controls/SkinPalette.h"
#include "app/shell/WebView.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"

#include <QGridLayout>
#include <QProgressBar>

namespace varnel {

SafariController::SafariController(tessaly::CasinoInfo casinoItem, QMap<QString, QString> parameters, QObject* parent)
    : BaseController(parent), casinoItem_(std::move(casinoItem)), parameters_(std::move(parameters))
{
}

SafariController::~SafariController()
{
    // With the engine already gone, the socket is not touched and the page is not stopped
    // explicitly.
    if (!tessaly::Engine::exists())
        return;
    giveTokenBack();
    if (webView_)
        webView_->stop();
}

void SafariController::setup()
{
    setupSpinner();
    setupWebView();
    // Listening starts before the request, so the answer cannot arrive unheard.
    addListener(tessaly::NotificationNames::authToken, &SafariController::recievedToken);
    const QJsonValue product = casinoItem_.parameters().value(QStringLiteral("product"));
    tessaly::Socket::shared().getCasinoAuthToken(product.toString());
}

void SafariController::setupSpinner()
{
    // Both fill the same cell: the page covers the spinner once it draws.
    auto* layout = new QGridLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    spinningIndicator_ = new QProgressBar(view());
    // An equal minimum and maximum turns the bar into a busy indicator without a percentage.
    spinningIndicator_->setRange(0, 0);
    spinningIndicator_->setTextVisible(false);
    spinningIndicator_->setFixedSize(150, 150);
    layout->addWidget(spinningIndicator_, 0, 0, Qt::AlignCenter);
}

void SafariController::setupWebView()
{
    webView_ = WebView::create(userAgent, view());
    static_cast<QGridLayout*>(view()->layout())->addWidget(webView_->widget(), 0, 0);
    webView_->widget()->raise();
    webView_->setLoadFailedHandler([this](int httpStatus) { pageFailedToLoad(httpStatus); });
}

void SafariController::recievedToken(const tessaly::Notification& notification)
{
    if (!notification.object.canConvert<tessaly::AuthTokenResponse>())
        return;
    const auto response = notification.object.value<tessaly::AuthTokenResponse>();
    // An empty token leaves an earlier response in place and loads nothing.
    if (response.tokenString.isEmpty())
        return;
    authResponse_ = response;
    loadCasinoPage();
}

void SafariController::loadCasinoPage()
{
    if (!authResponse_ || !webView_)
        return;
    // insert() overwrites, so a later token replaces the earlier one instead of adding a second.
    parameters_.insert(QStringLiteral("token"), authResponse_->tokenString);
    parameters_.insert(QStringLiteral("operatorID"), authResponse_->operatorID);
    const std::optional<QUrl> url = casinoItem_.createUrl(parameters_);
    if (!url) {
        tessaly::debugPrintPretty(this, QStringLiteral("Casino page not opened: its address is not a web address."));
        return;
    }
    webView_->load(*url);
}

void SafariController::pageFailedToLoad(int httpStatus)
{
    // A status of 503 is logged as "HTTP 503"; zero or less means no HTTP status is known and
    // becomes "no answer".
    const QString answer = httpStatus > 0 ? QStringLiteral("HTTP ") + QString::number(httpStatus)
                                          : QStringLiteral("no answer");
    tessaly::debugPrintPretty(this, QStringLiteral("Casino page did not load from %1: %2.")
                                        .arg(QUrl(casinoItem_.landingUrl()).host(), answer));
    // The page was raised above the cell, so it has to be hidden for the message to be seen.
    if (webView_) {
        webView_->stop();
        webView_->widget()->hide();
    }
    if (spinningIndicator_)
        spinningIndicator_->hide();
    // Made at the first failure and reused for later ones, so labels do not pile up in the cell.
    if (!failureLabel_) {
        failureLabel_ = new QLabel(view());
        // As the page that stands in where the browser engine cannot run.
        failureLabel_->setAutoFillBackground(true);
        failureLabel_->setPalette(SkinPalette::over(failureLabel_->palette(), tessaly::Colors::greyDarkBg()));
        failureLabel_->setTextFormat(Qt::PlainText);
        failureLabel_->setAlignment(Qt::AlignCenter);
        failureLabel_->setWordWrap(true);
        static_cast<QGridLayout*>(view()->layout())->addWidget(failureLabel_, 0, 0);
    }
    failureLabel_->setText(tessaly::LocalizationKeys::casinoPageNotLoaded());
    failureLabel_->show();
}

void SafariController::windowWillClose()
{
    giveTokenBack();
}

void SafariController::giveTokenBack()
{
    // authResponse_ is not consulted: closing before the token arrives still sends the
    // invalidation.
    if (tokenGivenBack_)
        return;
    tokenGivenBack_ = true;
    tessaly::Socket::shared().invalidateCasinoAuthToken();
}

} // namespace varnel

/*
 * Sets the stage for tests of server messages: replies go in as JSON text, and their effects come
 * out as records of bus posts, alerts and opened links. SetUp builds the connection fixture first,
 * then hands the engine recording doubles that it owns while the fixture keeps plain pointers to
 * them, and subscribes to the names allNotificationNames returns. The lists bus and busObjects
 * grow together, so an index found in one is valid in the other. objectOf relies on this, so a
 * test that uses it after a reset has to clear both.
 */
#pragma once

#include "ConnectionFixture.h"

#include "engine/dispatch/ResponseHandler.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Skin.h"
#include "tests/support/RecordingAlertPresenter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVariantList>

#include <vector>

// The raw name a notification travels under.
#define N(name) rawValue(NotificationNames::name)

namespace tessaly::testing {

// Keeps every address the engine asks to open.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

inline QJsonObject json(const char* text)
{
    // Text that is not a JSON object gives an empty object, not a failure, so a slip in a test
    // message shows up as a message without fields.
    return QJsonDocument::fromJson(text).object();
}

inline Currency testCurrency(qint64 id, qint64 multiplier = 100, qint64 decimals = 2)
{
    Currency currency;
    currency.id = id;
    currency.code = QStringLiteral("C%1").arg(id);
    currency.symbol = QStringLiteral("$");
    currency.multiplier = multiplier;
    currency.decimalsVisible = decimals;
    return currency;
}

// The connection fixture with a recorder of every bus post (name and object),
// of alerts and of opened links.
class DispatchFixture : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        auto presenter = std::make_unique<RecordingAlertPresenter>();
        alerts = presenter.get();
        engine().provide<AlertPresenter>(std::move(presenter));
        auto opener = std::make_unique<RecordingLinkOpener>();
        links = opener.get();
        engine().provide<LinkOpener>(std::move(opener));
        for (NotificationNames name : allNotificationNames()) {
            NotificationCenter::shared().addObserver(name, [this](const Notification& n) {
                bus << n.name;
                busObjects << n.object;
            });
        }
    }

    void useCurrencies(const QList<Currency>& currencies)
    {
        QList<Currency> list = currencies;
        list.append(Currency::tournamentCurrency());
        Skin::shared().updateCurrencies(list);
        // Drops whatever the update itself posted, so a test sees just the posts that follow.
        bus.clear();
        busObjects.clear();
    }

    static void reply(const char* frame) { ResponseHandler::shared().handleResponse(json(frame)); }

    // The object of the last post of name.
    QVariant objectOf(const QString& name) const
    {
        const qsizetype at = bus.lastIndexOf(name);
        return at < 0 ? QVariant() : busObjects.at(at);
    }

    RecordingAlertPresenter* alerts = nullptr;
    RecordingLinkOpener* links = nullptr;
    QStringList bus;
    QVariantList busObjects;
};

} // namespace tessaly::testing

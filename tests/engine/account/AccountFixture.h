/*
 * Gives account tests made-up currencies, an engine whose settings live in a temporary directory,
 * and a record of what is posted on the shared notification bus. The base fixture's set-up runs
 * first, then the settings are provided and the observers added. A test then seeds its currencies,
 * acts, and compares the recorded names and objects.
 */
#pragma once

#include "engine/foundation/Currency.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tessaly::testing {

// Code and name follow from the id: 7 gives "C7" and "Currency 7", so distinct ids stay
// distinguishable.
inline Currency makeCurrency(qint64 id, qint64 multiplier, qint64 decimals, const QString& symbol = QStringLiteral("$"))
{
    Currency currency;
    currency.id = id;
    currency.code = QStringLiteral("C%1").arg(id);
    currency.name = QStringLiteral("Currency %1").arg(id);
    currency.symbol = symbol;
    currency.multiplier = multiplier;
    currency.decimalsVisible = decimals;
    return currency;
}

// A fresh engine with its own settings file and a recorder of bus posts.
class AccountFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath(QStringLiteral("settings.json"))));
        NotificationCenter& bus = NotificationCenter::shared();
        for (NotificationNames name : {NotificationNames::currencyChanged, NotificationNames::availableChanged,
                                       NotificationNames::onTablesChanged, NotificationNames::playerLevelChange,
                                       NotificationNames::giftsReload, NotificationNames::iapNotif,
                                       NotificationNames::reloadFilters, NotificationNames::currentTableChange}) {
            bus.addObserver(name, [this](const Notification& n) {
                // Both lists grow together, so the same index gives a post's name and its object.
                posted_.append(n.name);
                objects_.append(n.object);
            });
        }
    }

    // The server's list with the tournament chips last, as the currency reply
    // stores it; the first becomes current.
    void useCurrencies(const QList<Currency>& currencies)
    {
        QList<Currency> list = currencies;
        list.append(Currency::tournamentCurrency());
        Skin::shared().updateCurrencies(list);
        // Drops whatever was recorded up to here, seeding included, so a test sees only later
        // posts.
        posted_.clear();
        objects_.clear();
    }

    QTemporaryDir settingsDir_;
    QStringList posted_;
    QVariantList objects_;
};

} // namespace tessaly::testing

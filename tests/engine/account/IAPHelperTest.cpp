/*
 * Drives the in-app purchase helper through a scripted store and checks what it records,
 * announces, logs, finishes and submits. A test creates the helper through PokerProducts::store(),
 * which registers it as an observer. The test then answers product requests or reports
 * transactions on the store, and reads the effects from Settings, posted_, logs_, the store and
 * the receipt service. The fixture must install its store, its receipt service and a player before
 * the helper is used. The last test runs without the fixture to see the fallback store.
 */
#include "engine/account/IAPHelper.h"
#include "engine/account/PokerProducts.h"
#include "engine/account/UnavailableStore.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ReceiptService.h"
#include "engine/foundation/Logger.h"
#include "AccountFixture.h"
#include "tests/support/ScriptedStore.h"

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::ScriptedStore;

namespace {

// Stands in for the receipt service: it keeps the parameters of each submission and reports
// success at once, within the same call.
class RecordingReceiptService final : public ReceiptService {
public:
    void submitReceiptData(const QMap<QString, QString>& parameters, std::function<void(bool)> success) override
    {
        submitted.append(parameters);
        // The callback may be empty, and calling an empty std::function would throw.
        if (success)
            success(true);
    }
    QList<QMap<QString, QString>> submitted;
};

// Leaves the error and the original product at their defaults; tests that need them set them
// afterwards.
StoreTransaction transaction(const QString& id, StoreTransaction::State state, const QString& product)
{
    StoreTransaction t;
    t.transactionIdentifier = id;
    t.state = state;
    t.productIdentifier = product;
    return t;
}

class IAPHelperTest : public tessaly::testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        auto store = std::make_unique<ScriptedStore>();
        // The engine takes ownership below, so a plain pointer is kept for scripting the store. It
        // is valid as long as the engine keeps this store.
        store_ = store.get();
        engine().provide<Store>(std::move(store));
        // The second product does not belong to PokerProducts and shows whether foreign products
        // are held back.
        store_->catalogue = {{PokerProducts::oneMilion, "1M chips", "0.99"}, {"com.other", "Other", "1"}};
        // The length is given because the data is binary: seven letters and two bytes, the last of
        // which is not valid UTF-8.
        store_->receiptData = QByteArray("receipt\x01\xff", 9);
        auto receipts = std::make_unique<RecordingReceiptService>();
        receipts_ = receipts.get();
        engine().provide<ReceiptService>(std::move(receipts));
        // Log lines arrive as notifications, so this observer has to be in place before the helper
        // logs anything.
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            logs_.append(n.userInfo.value(Logger::lineKey).toString());
        });
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{"Id", 7}, {"Username", "neo"}})));
    }

    // Matches part of a line, so a short text can count several kinds of log lines.
    QStringList events(const QString& part) const { return logs_.filter(part); }

    ScriptedStore* store_ = nullptr;
    RecordingReceiptService* receipts_ = nullptr;
    QStringList logs_;
};

TEST_F(IAPHelperTest, SavedFlagsOfItsOwnProductsAreKnownAtStart)
{
    // Both flags are saved before the helper exists, because it picks them up when it is created.
    Settings::shared().setValue(PokerProducts::twentyMilion, true);
    Settings::shared().setValue("com.not.ours", true);
    IAPHelper& helper = PokerProducts::store();
    EXPECT_TRUE(helper.isProductPurchased(PokerProducts::twentyMilion));
    // The flag is set, but the helper looks up its own product identifiers and does not scan the
    // settings.
    EXPECT_FALSE(helper.isProductPurchased("com.not.ours"));
    EXPECT_EQ(helper.productIdentifiers().size(), 6);
    EXPECT_EQ(store_->observers.size(), 1);
    EXPECT_TRUE(helper.canMakePayments());
}

TEST_F(IAPHelperTest, ASecondRequestCancelsTheFirstAndItsHandler)
{
    IAPHelper& helper = PokerProducts::store();
    int firstCalls = 0;
    QList<StoreProduct> received;
    helper.requestProducts([&](bool, const auto&) { ++firstCalls; });
    helper.requestProducts([&](bool success, const std::optional<QList<StoreProduct>>& products) {
        EXPECT_TRUE(success);
        received = products.value();
    });
    EXPECT_EQ(store_->cancelledRequests(), 1);
    // Request 0 was cancelled by the second call, so the store has nothing left to answer there.
    EXPECT_FALSE(store_->answerProducts(0));
    EXPECT_TRUE(store_->answerProducts(1));
    EXPECT_EQ(firstCalls, 0);
    // The catalogue holds two products, and the foreign one does not reach the handler.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].productIdentifier, PokerProducts::oneMilion);

    bool failed = false;
    helper.requestProducts([&](bool success, const std::optional<QList<StoreProduct>>& products) {
        // A failure passes no list at all, which differs from success with an empty list.
        failed = !success && !products;
    });
    EXPECT_TRUE(store_->failProducts("offline"));
    EXPECT_TRUE(failed);
}

TEST_F(IAPHelperTest, BuyingAFailedCatalogueAndAnUnknownStateGoToTheLog)
{
    IAPHelper& helper = PokerProducts::store();
    helper.requestProducts([](bool, const auto&) {});
    EXPECT_TRUE(store_->failProducts("offline"));
    helper.buyProduct(store_->catalogue[0]);
    store_->report({transaction("t1", StoreTransaction::State::unknown, PokerProducts::oneMilion)});
    EXPECT_EQ(events("Failed to load list of products.").size(), 1);
    EXPECT_EQ(events("Error: offline").size(), 1);
    EXPECT_EQ(events("Buying com.1m.chips...").size(), 1);
    EXPECT_EQ(events("updatedTransactions Unknown case").size(), 1);
    // Two lines for the failed catalogue, one for the purchase and one for the unknown state all
    // carry the helper's tag.
    EXPECT_EQ(events("[tessaly.IAPHelper]").size(), 4);
}

TEST_F(IAPHelperTest, PurchaseIsRecordedAnnouncedFinishedAndSubmittedBeforeTheFailureIsHandled)
{
    IAPHelper& helper = PokerProducts::store();
    helper.buyProduct(store_->catalogue[0]);
    EXPECT_EQ(store_->payments, QStringList{PokerProducts::oneMilion});

    StoreTransaction failed = transaction("t2", StoreTransaction::State::failed, PokerProducts::oneMilion);
    // This error is not a cancellation, so its message gets a log line of its own besides the
    // FAILED line.
    failed.error = StoreTransaction::Error{5, "card declined"};
    // Runs while the purchase is being announced, which lets it check the order: t1 is not
    // finished yet, and the failed t2 has not been looked at.
    NotificationCenter::shared().addObserver(NotificationNames::iapNotif, [&](const Notification&) {
        EXPECT_TRUE(store_->finished.isEmpty()) << "announced before it is finished";
        EXPECT_TRUE(events("FAILED").isEmpty());
    });
    // One report carries four states. The purchasing and deferred transactions must leave no
    // trace, as they are still open.
    store_->report({transaction("t1", StoreTransaction::State::purchased, PokerProducts::oneMilion), failed,
                    transaction("t3", StoreTransaction::State::purchasing, PokerProducts::oneMilion),
                    transaction("t4", StoreTransaction::State::deferred, PokerProducts::oneMilion)});

    EXPECT_TRUE(helper.isProductPurchased(PokerProducts::oneMilion));
    // The product identifier itself is the settings key, the same one that is read at the next
    // start.
    EXPECT_EQ(Settings::shared().boolValue(PokerProducts::oneMilion), true);
    EXPECT_EQ(posted_, QStringList{"IAPHelperPurchaseNotification"});
    EXPECT_EQ(objects_.value(0).toString(), PokerProducts::oneMilion);
    // A failed payment is finished too, after the purchase that preceded it in the report.
    EXPECT_EQ(store_->finished, (QStringList{"t1", "t2"}));
    ASSERT_EQ(receipts_->submitted.size(), 1);
    EXPECT_EQ(receipts_->submitted[0].value("username"), "neo");
    // Base64 of the nine raw bytes. The ending "dAH/" holds the letter t and the bytes 01 and ff,
    // so nothing was lost by treating the data as text.
    EXPECT_EQ(receipts_->submitted[0].value("receiptBase64Data"), "cmVjZWlwdAH/");
    EXPECT_EQ(ReceiptService::path, "gateway/ApplePay/");
    EXPECT_EQ(events("[EVENT] - SKPaymentTransaction - FAILED").size(), 1);
    EXPECT_EQ(events("[EVENT] - SKPaymentTransaction - ERROR: card declined").size(), 1);

    // A later run of the client knows the package from the saved flag.
    engine().provide<PokerProducts>(std::make_unique<PokerProducts>(engine()));
    EXPECT_TRUE(PokerProducts::store().isProductPurchased(PokerProducts::oneMilion));
}

TEST_F(IAPHelperTest, CancelledPaymentLogsOnlyTheFailure)
{
    // Called for its side effect: it creates the helper, which then observes the store. Otherwise
    // the report below would reach nobody.
    PokerProducts::store();
    StoreTransaction cancelled = transaction("t1", StoreTransaction::State::failed, PokerProducts::oneMilion);
    cancelled.error = StoreTransaction::Error{StoreTransaction::Error::paymentCancelled, "cancelled"};
    store_->report({cancelled});
    // FAILED and ERROR lines both contain this text, so a count of one means that the ERROR line
    // was left out.
    EXPECT_EQ(events("SKPaymentTransaction").size(), 1);
    EXPECT_EQ(store_->finished, QStringList{"t1"});
    EXPECT_TRUE(posted_.isEmpty());
}

TEST_F(IAPHelperTest, RestoreRecordsTheOriginalPurchaseWithoutSubmitting)
{
    IAPHelper& helper = PokerProducts::store();
    helper.restorePurchases();
    EXPECT_EQ(store_->restoreRequests, 1);
    StoreTransaction restored = transaction("r1", StoreTransaction::State::restored, "");
    // A restored transaction is credited to the product of the original purchase, not to its own
    // product identifier.
    restored.originalProductIdentifier = PokerProducts::eightyFiveMillion;
    store_->report({transaction("r0", StoreTransaction::State::restored, PokerProducts::oneMilion), restored});
    EXPECT_TRUE(helper.isProductPurchased(PokerProducts::eightyFiveMillion));
    EXPECT_FALSE(helper.isProductPurchased(PokerProducts::oneMilion)) << "no earlier purchase named";
    // r0 names a product but no original purchase, so it is neither recorded nor finished.
    EXPECT_EQ(store_->finished, QStringList{"r1"});
    EXPECT_EQ(events("RESTORE: com.85m.chips").size(), 1);
    EXPECT_TRUE(receipts_->submitted.isEmpty());
}

TEST_F(IAPHelperTest, NoReceiptOrNoPlayerSubmitsNothing)
{
    PokerProducts::store();
    store_->receiptData.reset();
    store_->report({transaction("t1", StoreTransaction::State::purchased, PokerProducts::oneMilion)});
    EXPECT_TRUE(receipts_->submitted.isEmpty());
    // The purchase is finished even though there was no receipt to send.
    EXPECT_EQ(store_->finished, QStringList{"t1"});

    // Puts a receipt back, so that the missing player is the sole reason why nothing is submitted.
    store_->receiptData = QByteArray("r");
    UserManager::shared().setCurrentUser(std::nullopt);
    store_->report({transaction("t2", StoreTransaction::State::purchased, PokerProducts::oneMilion)});
    EXPECT_TRUE(receipts_->submitted.isEmpty());
    EXPECT_EQ(events("nobody is logged in").size(), 1);
}

// Builds its own engine without providing a store, so the helper has to fall back on
// UnavailableStore. A manual scheduler decides when the delayed answer arrives.
TEST(UnavailableStoreTest, OffersNothingAndSaysSo)
{
    Engine engine(EngineOptions{std::make_unique<ManualScheduler>(), {}});
    // The cast holds because the engine was given a ManualScheduler on the line above.
    auto* clock = static_cast<ManualScheduler*>(&engine.scheduler());
    QTemporaryDir dir;
    engine.provide<Settings>(std::make_unique<Settings>(dir.filePath("settings.json")));
    QStringList logs;
    NotificationCenter::shared().addObserver(Logger::notificationName, [&](const Notification& n) {
        logs.append(n.userInfo.value(Logger::lineKey).toString());
    });
    IAPHelper& helper = PokerProducts::store();
    // Looked up after PokerProducts::store(), since the engine was given no store by the test
    // itself.
    EXPECT_NE(dynamic_cast<UnavailableStore*>(engine.find<Store>()), nullptr);
    EXPECT_FALSE(helper.canMakePayments());
    // Starts without a value, which tells "not answered yet" from "answered with false".
    std::optional<bool> success;
    // Holds a dummy product, so an empty list afterwards proves that the handler replaced it.
    QList<StoreProduct> products{{"x", "", ""}};
    helper.requestProducts([&](bool ok, const std::optional<QList<StoreProduct>>& received) {
        success = ok;
        products = received.value_or(QList<StoreProduct>{});
    });
    // Tests whether the optional holds a value, not the flag inside it.
    EXPECT_FALSE(success) << "answered later, like a store";
    // Runs the work that is already due without letting any time pass.
    clock->advance(0);
    EXPECT_EQ(success, true);
    EXPECT_TRUE(products.isEmpty());
    EXPECT_EQ(logs.filter("No platform store").size(), 1);
}

} // namespace

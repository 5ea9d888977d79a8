// The betting bar in each turn case, the pre-action strip and the buy-in
// popup drawn on a table-coloured host: each picture has its controls inside
// it. With VARNEL_SCREENSHOT_DIR set, each is also written there as a PNG
// (the screenshots script does so).
#include "app/controls/ViewAnimation.h"
#include "app/table/BetButton.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "engine/table/GameStatus.h"
#include "tests/engine/table/HandFlowFixture.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

namespace varnel {
namespace {

using tessaly::TableManager;

class BettingPicturesTest : public tessaly::testing::HandFlowFixture {
protected:
    void TearDown() override
    {
        host.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HandFlowFixture::TearDown();
    }

    void makeHost(QSize size)
    {
        host = std::make_unique<QWidget>();
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor(0x1b, 0x5e, 0x20));
        host->setPalette(palette);
        host->resize(size);
        host->show();
    }

    // Writes the host as name.png when asked to; answers the picture.
    QImage shoot(const QString& name)
    {
        clock().advance(1000);
        QApplication::processEvents();
        const QImage picture = host->grab().toImage();
        const QString folder = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
        return picture;
    }

    std::unique_ptr<QWidget> host;
};

TEST_F(BettingPicturesTest, TheBarInEachTurnCase)
{
    struct Shot {
        const char* name;
        int limit;
        bool preFlop;
        qint64 minimumBet, minimumRaise, maximumRaise, pot;
    };
    const Shot shots[] = {
        {"betting-bar-no-limit-preflop", 1, true, 100, 200, 100000, 150},
        {"betting-bar-pot-limit", 2, false, 0, 100, 1000, 1600},
        {"betting-bar-call-or-all-in", 1, false, 400, 0, 900, 1200},
        {"betting-bar-all-in-or-fold", 1, false, -1, 0, 700, 1200},
        {"betting-bar-fixed-limit", 4, false, 100, 200, 200, 600},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        auto table = openTable(tableId, {{"Limit", shot.limit}});
        if (shot.preFlop)
            table->summary->gameStatus =
                std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::preFlop, tessaly::JsonReader());
        TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 100000), seat(8, "Bob", 5000)}));
        TableManager::shared().handlePlayerTurnChange(
            turn(me, shot.minimumBet, shot.minimumRaise, shot.maximumRaise, 100000, 0, shot.pot, shot.minimumBet));
        makeHost(QSize(340, 190));
        auto* bar = new BettingView(host.get());
        bar->setTableID(tableId);
        bar->setupBetManager();
        bar->applyGameSize(MacGameSize::medium);
        bar->setGeometry(10, 9, 320, 173);
        bar->reloadState();
        EXPECT_TRUE(bar->isVisible());
        for (QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->isVisibleTo(bar))
                EXPECT_TRUE(bar->rect().contains(control->geometry())) << control->objectName().toStdString();
        const QImage picture = shoot(QString::fromLatin1(shot.name));
        EXPECT_DOUBLE_EQ(ViewAnimation::alpha(bar), 1) << "faded in";
        // The call button is drawn: its middle is not the host's green.
        const QPoint call = bar->mapTo(host.get(), bar->callButton()->geometry().center());
        EXPECT_NE(picture.pixelColor(call * picture.devicePixelRatio()), QColor(0x1b, 0x5e, 0x20));
        host.reset();
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

TEST_F(BettingPicturesTest, PreActionsAndTheBuyInPopup)
{
    auto table = openTable(tableId, {{"TakeSeatMin", 10}, {"TakeSeatMax", 100}});
    TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 0), seat(8, "Bob", 5000)}));
    tessaly::UserManager::shared().setAvailableHundredths(2, 250000);
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 5000, 0, 150, 100));

    // The strip as the window places it over the bar, at each size class.
    const std::pair<MacGameSize, const char*> sizes[] = {{MacGameSize::verySmall, "very-small"},
                                                         {MacGameSize::small, "small"},
                                                         {MacGameSize::medium, "medium"},
                                                         {MacGameSize::big, "big"}};
    for (const auto& [size, name] : sizes) {
        const QRectF bar(QPointF(10, 8), windowMetrics(size).bettingBar);
        const QRectF frame = TableActionControls::preActionFrame(bar);
        const QRect place = frame.translated(0, bar.top() - frame.top()).toRect();
        makeHost(QSize(place.right() + 10, place.bottom() + 8));
        auto* strip = new PreBettingView(host.get());
        strip->setGeometry(place);
        strip->applyGameSize(size);
        strip->update(table);
        strip->show();
        shoot(QStringLiteral("pre-actions-") + QString::fromLatin1(name));
    }

    makeHost(QSize(420, 320));
    auto* popup = new BuyChipsPopup(QSizeF(300, 230), host.get());
    ASSERT_TRUE(popup->open(host.get(), tableId, 30));
    shoot(QStringLiteral("buy-in-popup"));
    popup->hide();
}

} // namespace
} // namespace varnel

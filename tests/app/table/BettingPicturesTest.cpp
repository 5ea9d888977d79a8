// The betting bar in each turn case, the pre-action strip and the buy-in
// popup drawn on a table-coloured host: each picture has its controls inside
// it. With VARNEL_SCREENSHOT_DIR set, each is also written there as a PNG
// (the screenshots script does so).
#include "app/controls/Button.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/FadePicture.h"
#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/LabelText.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/TextItem.h"
#include "app/controls/PokerTextField.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/PreBetButton.h"
#include "app/table/PreBettingView.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/table/GameStatus.h"
#include "tests/engine/table/HandFlowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

namespace varnel {
namespace {

using tessaly::LocalizationKeys;
using tessaly::TableManager;

class BettingPicturesTest : public tessaly::testing::HandFlowFixture {
protected:
    static constexpr QColor tableGreen{0x1b, 0x5e, 0x20};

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
        palette.setColor(QPalette::Window, tableGreen);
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
        // The bar's controls are painted by the table surface under it.
        auto* surface = new ItemCanvas(host.get());
        surface->setGeometry(host->rect());
        surface->show();
        auto* bar = new BettingView(*surface, *host);
        bar->setTableID(tableId);
        bar->setupBetManager();
        bar->applyGameSize(MacGameSize::medium);
        bar->setGeometry(QRect(10, 9, 320, 173));
        bar->reloadState();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(bar->geometry().contains(bar->amountTextField()->geometry()));
        for (PaintedItem* item : bar->items())
            if (item->isVisible())
                EXPECT_TRUE(QRectF(bar->geometry()).contains(item->rect())) << item->accessibleName().toStdString();
        const QImage picture = shoot(QString::fromLatin1(shot.name));
        EXPECT_FALSE(bar->fade()->isDrawn()) << "faded in";
        // The call button is drawn: its middle is not the host's green.
        const QPoint call = surface->mapTo(host.get(), bar->callButton()->rect().center().toPoint());
        EXPECT_NE(picture.pixelColor(call * picture.devicePixelRatio()), tableGreen);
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
        SCOPED_TRACE(name);
        const QRectF bar(QPointF(10, 8), windowMetrics(size).bettingBar);
        const QRectF frame = TableActionControls::preActionFrame(bar);
        const QRect place = frame.translated(0, bar.top() - frame.top()).toRect();
        makeHost(QSize(place.right() + 10, place.bottom() + 8));
        // Painted by the table surface, which spans the window.
        auto* surface = new ItemCanvas(host.get());
        surface->setGeometry(host->rect());
        surface->show();
        const auto strip = std::make_unique<PreBettingView>(*surface);
        strip->setGeometry(place);
        strip->applyGameSize(size);
        strip->update(table);
        strip->show();
        const QImage picture = shoot(QStringLiteral("pre-actions-") + QString::fromLatin1(name));
        // Bob's bet of 1.00 to call, nothing of the player's in yet.
        EXPECT_EQ(strip->foldBox()->text(), LocalizationKeys::fold());
        EXPECT_EQ(strip->checkCallBox()->text(), LocalizationKeys::call().toUpper() + QStringLiteral("\n(1.00)"));
        EXPECT_EQ(strip->callAnyBox()->text(), LocalizationKeys::callAny().toUpper());
        // Three boxes side by side in the strip, each drawn over the table.
        QList<QRect> boxes;
        for (PreBetButton* box : {strip->foldBox(), strip->checkCallBox(), strip->callAnyBox()}) {
            ASSERT_TRUE(box->isVisible());
            const QRect drawn = box->rect().toRect();
            EXPECT_TRUE(place.contains(drawn));
            for (const QRect& other : std::as_const(boxes))
                EXPECT_FALSE(drawn.intersects(other));
            boxes << drawn;
            EXPECT_NE(picture.pixelColor(drawn.center() * picture.devicePixelRatio()), tableGreen);
        }
    }

    makeHost(QSize(420, 320));
    auto* surface = new ItemCanvas(host.get());
    surface->setGeometry(host->rect());
    surface->show();
    // Owned here, not by the surface, and gone before it.
    const auto popup = std::make_unique<BuyChipsPopup>(*surface, SurfaceLayer::popups);
    ASSERT_TRUE(popup->open(tableId, 30));
    const QImage picture = shoot(QStringLiteral("buy-in-popup"));
    // $10 to $100 (10 to 100 big blinds of 1.00), $2,500 to spend: the
    // minimum is offered, and a second of the countdown has gone.
    EXPECT_EQ(popup->minButton()->text(), LocalizationKeys::min() + QStringLiteral(": 10.00"));
    EXPECT_EQ(popup->maxButton()->text(), LocalizationKeys::max() + QStringLiteral(": 100.00"));
    EXPECT_EQ(popup->amountField()->text(), QStringLiteral("10.00"));
    EXPECT_EQ(popup->descLabel()->text(), LocalizationKeys::available() + QStringLiteral(": 2,500.00 $"));
    EXPECT_EQ(popup->tickTockLabel()->text(), QStringLiteral("29"));
    EXPECT_TRUE(popup->confirmButton()->isEnabled());
    // The box, 300 x 230 in the middle, stands out of the dimmed table, and
    // every control lies in it.
    const QRect box = popup->box();
    EXPECT_EQ(box, QRect(60, 45, 300, 230));
    const qreal ratio = picture.devicePixelRatio();
    EXPECT_NE(picture.pixelColor(QPoint(box.left() + 8, box.center().y()) * ratio),
              picture.pixelColor(QPoint(box.left() - 8, box.center().y()) * ratio));
    const std::pair<const char*, QRect> controls[] = {
        {"min", popup->minButton()->rect().toRect()},
        {"max", popup->maxButton()->rect().toRect()},
        {"amount", popup->amountField()->geometry()},
        {"confirm", popup->confirmButton()->rect().toRect()},
        {"close", popup->closeButton()->rect().toRect()},
        {"watch", popup->tickTockImage()->rect().toRect()},
    };
    for (const auto& [name, place] : controls)
        EXPECT_TRUE(box.contains(place)) << name;
    EXPECT_TRUE(popup->amountField()->isVisible()) << "the field over the box once it has faded in";
    // The confirm button is drawn in its own colour on the box.
    const QPoint confirm = popup->confirmButton()->rect().center().toPoint();
    EXPECT_NE(picture.pixelColor(confirm * ratio), picture.pixelColor(QPoint(box.left() + 8, box.center().y()) * ratio));
    popup->hide();
}

// Ruled: "CALL ANY" touched its box's right edge at the smallest size; and
// a longer word ("MITGEHEN") was shrunk past reading there. In every
// language the skin offers and at every size class, each label a box can
// show (a long amount to call among them) is written whole inside the box,
// at the class's size (the box widened for it): clear of the check box,
// within the box's height, each word whole on its line (a slash may end
// one), and a margin short of the box's rounded right end.
TEST_F(BettingPicturesTest, RulingPreActionLabelsFitWithAMarginInEveryLanguage)
{
    qint64 languages = 0;
    for (tessaly::Language language : tessaly::Skin::shared().config().languages) {
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        ++languages;
        const QString labels[] = {LocalizationKeys::fold(), LocalizationKeys::checkNFold(), LocalizationKeys::check(),
                                  LocalizationKeys::call().toUpper() + QStringLiteral("\n(12,345.67)"),
                                  LocalizationKeys::callAny().toUpper()};
        for (MacGameSize size : {MacGameSize::verySmall, MacGameSize::small, MacGameSize::medium, MacGameSize::big}) {
            const QRectF strip = TableActionControls::preActionFrame(QRectF(QPointF(), windowMetrics(size).bettingBar));
            const QFont font = tessaly::Fonts::customFont(windowMetrics(size).preActionLabelSize);
            for (const QString& text : labels) {
                SCOPED_TRACE(::testing::Message() << tessaly::code(language).toStdString() << ", class " << int(size)
                                                  << ", " << text.toStdString());
                // A third of the strip, or wider for a longer word.
                const QSizeF box(PreBetButton::widthToHold(text, font, strip.height(), 0.3 * strip.width()), strip.height());
                EXPECT_GE(box.width(), 0.3 * strip.width());
                const PreBetButton::Label label = PreBetButton::label(box, text, font);
                EXPECT_GE(label.rect.left(), PreBetButton::checkBox(box).right());
                EXPECT_LE(label.rect.right(), box.width() - 0.2 * box.height());
                // At the class's size, never shrunk past reading.
                EXPECT_EQ(label.font.pointSizeF(), font.pointSizeF());
                EXPECT_GE(label.font.pointSizeF() * 96 / 72, 9);
                const QFontMetricsF metrics(label.font);
                const QRectF written =
                    metrics.boundingRect(label.rect, Qt::AlignCenter | Qt::TextWordWrap, text);
                EXPECT_TRUE(label.rect.contains(written))
                    << written.left() << " to " << written.right() << " in " << label.rect.right();
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+|(?<=/)")), Qt::SkipEmptyParts))
                    EXPECT_LE(metrics.horizontalAdvance(word), label.rect.width()) << word.toStdString();
            }
        }
    }
    EXPECT_GT(languages, 1);
}

} // namespace
} // namespace varnel

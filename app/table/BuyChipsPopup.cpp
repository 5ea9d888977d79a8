/*
 * Lets the player choose a buy-in for one table and emits the amount in server units. open starts
 * the countdown, keeps the table's id and makes a manager, and updateLimits then fills the
 * buttons, the field and the balance. Typed text and the two limit buttons both go through the
 * manager, whose canBuy decides whether confirm is enabled; confirm asks it again before it emits.
 * The table is looked up by id at each use, so each method must cope with a table that has closed
 * meanwhile.
 */
#include "app/table/BuyChipsPopup.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/foundation/TypedAmount.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BuyChipsManager.h"
#include "engine/table/TableManager.h"

#include <QPainter>

#include <cmath>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

const QString className = QStringLiteral("BuyChipsPopup");
constexpr qreal titleSize = 15;
constexpr qreal limitRadius = 8;

// At least 1, also for a table without a currency, so that callers may divide by it.
qint64 multiplierOf(const tessaly::ActiveTableModel& table)
{
    const auto currency = table.tableCurrency();
    return currency ? std::max<qint64>(1, currency->multiplier) : 1;
}

// Server units as the field, the limits and the balance show them: grouped,
// with the currency's decimals ("2,500.00").
QString moneyText(const tessaly::ActiveTableModel& table, qint64 units)
{
    const double amount = double(units) / double(multiplierOf(table));
    const auto currency = table.tableCurrency();
    return currency ? tessaly::AmountText::withComma(amount, true, false, *currency)
                    : tessaly::AmountText::stringToShowWholeNumber(amount);
}

// The Min and Max buttons: a rounded plate of the navigation colour, lit
// in the accent colour while the pointer rests on it, as the buttons
// with a mouse highlight are.
class LimitButton final : public ButtonItem {
protected:
    // Keeps the last plate and draws a new one only when the size or the fill changes, as when the
    // pointer enters or leaves. The cache is mutable because painting asks for the image through a
    // const method. A disabled button stays in the navigation colour under the pointer.
    std::optional<QPixmap> shownImage() const override
    {
        const QColor fill = isHovered() && isEnabled() ? tessaly::Colors::accentGradientTo()
                                                       : tessaly::Colors::navigationSolid();
        const QSize size = rect().toAlignedRect().size();
        // Drawn at the button's own size: a stretched plate would bend its
        // corners.
        if (plate_.size() != size || plateFill_ != fill) {
            plate_ = QPixmap(size);
            plate_.fill(Qt::transparent);
            QPainter painter(&plate_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(QPointF(), QSizeF(size)), limitRadius, limitRadius);
            plateFill_ = fill;
        }
        return plate_;
    }

private:
    mutable QPixmap plate_;
    mutable QColor plateFill_;
};

std::unique_ptr<TextItem> makeText(const QColor& colour, Qt::Alignment alignment, const QFont& font)
{
    auto text = std::make_unique<TextItem>(colour, alignment);
    text->setFont(font);
    return text;
}

std::unique_ptr<ButtonItem> makeButton(const std::optional<QPixmap>& image)
{
    auto button = std::make_unique<ButtonItem>();
    button->setImage(image);
    return button;
}

} // namespace

BuyChipsPopup::Countdown::Countdown() = default;

void BuyChipsPopup::Countdown::setText(const QString& text)
{
    // The same text again costs no repaint.
    if (text == text_)
        return;
    text_ = text;
    name();
    changed();
}

void BuyChipsPopup::Countdown::name()
{
    // The number in the name: a reader reads a label's name, not its value.
    setAccessibleName(text_.isEmpty() ? tessaly::LocalizationKeys::secondsLeft()
                                      : tessaly::LocalizationKeys::secondsLeftCount().arg(text_));
}

void BuyChipsPopup::Countdown::paint(QPainter& painter) const
{
    painter.setFont(tessaly::Fonts::customFont(16));
    painter.setPen(tessaly::Skin::shared().config().colors.textColor);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

BuyChipsPopup::BuyChipsPopup(ItemCanvas& canvas, int z, QObject* parent)
    : CanvasPopup(canvas, boxSize, z, parent)
    , title_(addToBox(makeText(LabelText::textLookColour(), Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap),
                               tessaly::Fonts::customBoldFont(16))))
    , descLabel_(addToBox(makeText(tessaly::Skin::shared().config().colors.textColor, Qt::AlignLeft | Qt::AlignVCenter,
                                   tessaly::Fonts::customFont(16))))
    , minButton_(addToBox(std::make_unique<LimitButton>()))
    , maxButton_(addToBox(std::make_unique<LimitButton>()))
    , confirmButton_(addToBox(makeButton(SkinImages::ctaAccent())))
    , tickTockImage_(addToBox(std::make_unique<ImageItem>()))
    , tickTockLabel_(addToBox(std::make_unique<Countdown>()))
    // Our close picture is already light on the dark box; tinting it white
    // would fill its cross.
    , closeButton_(addToBox(makeButton(SkinImages::pixmap(tessaly::ThemedImages::popupClose()))))
    , amountTF_(new CoolEditableTextField(&canvas))
{
    // Needs all the items made above, as it words each of them. The popup is not showing yet, so
    // the limits, which need a table and a manager, are left out here.
    localize();
    tickTockImage_->setImage(SkinImages::pixmap(tessaly::ThemedImages::stopwatch()));
    amountTF_->setObjectName(QStringLiteral("amount"));
    amountTF_->setReadOnly(false);
    // Typed between the limits and confirm, as the keyboard reaches them.
    addField(amountTF_, maxButton_);

    minButton_->setPressAction([this] { minOrMax(minTag); });
    maxButton_->setPressAction([this] { minOrMax(maxTag); });
    confirmButton_->setPressAction([this] { confirm(); });
    closeButton_->setPressAction([this] { close(); });
    // textChanged is also emitted when the code itself sets the text; filtering_ tells those
    // changes from the player's.
    connect(amountTF_, &QLineEdit::textChanged, this, &BuyChipsPopup::textChanged);
    setDefaultItem(confirmButton_);
    setEscapeHandler([this] { close(); });
}

void BuyChipsPopup::localize()
{
    setAccessibleName(LocalizationKeys::buy());
    title_->setText(LocalizationKeys::buy());
    confirmButton_->setTitle(LocalizationKeys::confirm(), Qt::white, titleSize);
    closeButton_->setAccessibleName(LocalizationKeys::close());
    tickTockLabel_->name();
    amountTF_->setAccessibleName(LocalizationKeys::buyIn());
    // The limits and the balance carry words too; the amount typed stays.
    if (isShowing())
        wordLimits();
    // The title's height follows its words.
    if (isShowing() && canvas())
        layoutBox(box());
    retake();
}

BuyChipsPopup::~BuyChipsPopup()
{
    // The field is the canvas's child, unless the canvas went first and took
    // it along; it goes with the popup it belongs to.
    if (!fields().isEmpty())
        delete fields().first().data();
}

void BuyChipsPopup::layoutBox(const QRect& box)
{
    // Every place is measured from the box's edges.
    const QSizeF size = box.size();
    const QPointF at = box.topLeft();
    // Rounded up so that the last line of a wrapped title is not cut; the balance line below moves
    // down with it.
    const qreal titleHeight = std::ceil(title_->naturalSize().height());
    title_->setRect(QRectF((size.width() - 160) / 2, 20, 160, titleHeight).translated(at).toRect());
    descLabel_->setRect(QRectF(40, 20 + titleHeight + 10, size.width() - 80, 20).translated(at).toRect());
    // Three rows with gaps of 4 between them: 34 + 4 + 34 + 4 + 38 = 114. In the 300 by 230 box
    // the stack runs from 20 to 180 across and from 96 to 210 down, with the amount field at 172.
    const QRectF stack(20, size.height() - 20 - 114, size.width() / 2 + 30 - 20, 114);
    minButton_->setRect(QRectF(stack.left(), stack.top(), stack.width(), 34).translated(at).toRect());
    maxButton_->setRect(QRectF(stack.left(), stack.top() + 38, stack.width(), 34).translated(at).toRect());
    amountTF_->setGeometry(QRectF(stack.left(), stack.bottom() - 38, stack.width(), 38).translated(at).toRect());
    // Takes the width left beside the stack and ends level with the field: in the 300 by 230 box
    // it starts at 200, 166 and is 80 wide.
    const QRectF confirmFrame(stack.right() + 20, stack.bottom() - 44, size.width() - 20 - stack.right() - 20, 44);
    confirmButton_->setRect(confirmFrame.translated(at).toRect());
    // The stopwatch is a square 6 in from each side of confirm, 68 wide for a button of 80, and
    // ends 14 above it. The seconds are centred 8 below the middle of the square.
    const qreal watchSide = confirmFrame.width() - 12;
    const QRectF watch(confirmFrame.left() + 6, confirmFrame.top() - 14 - watchSide, watchSide, watchSide);
    tickTockImage_->setRect(watch.translated(at).toRect());
    tickTockLabel_->setRect(
        QRectF(watch.left(), watch.center().y() + 8 - 10, watch.width(), 20).translated(at).toRect());
    closeButton_->setRect(QRectF(size.width() - 20 - 30, 20, 30, 30).translated(at).toRect());
}

// Drops grouping commas as well, so "2,500.00" becomes "2500.00". Points are not counted: "1.2.3"
// passes unchanged, and whether a text is a number is left to confirmedUnits.
QString BuyChipsPopup::filterTyped(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept.append(c);
    return kept;
}

// At a multiplier of 100 "0.50" gives 50 units and "1.239" gives 123. "0.001" is cut to 0 units
// and so counts as no amount.
std::optional<qint64> BuyChipsPopup::confirmedUnits(const QString& text, qint64 multiplier)
{
    const auto units = tessaly::TypedAmount::units(text, multiplier, tessaly::TypedAmount::Commas::grouping,
                                                   tessaly::TypedAmount::Fraction::truncate);
    if (!units || *units <= 0)
        return std::nullopt;
    return units;
}

bool BuyChipsPopup::open(qint64 tableID, int seconds)
{
    if (isShowing() || !canvas())
        return false;
    if (seconds <= 0) {
        tessaly::debugPrintPretty(className, QStringLiteral("Buy-in countdown of %1 s refused").arg(seconds));
        return false;
    }
    auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return false;
    // The id and the manager must be set before updateLimits, which returns early without either.
    // The popup is shown last, with its limits and amount already in place.
    startCountdown(seconds);
    tableID_ = tableID;
    forSeat_ = table->imPlaying();
    manager_ = std::make_unique<tessaly::BuyChipsManager>(table);
    updateLimits();
    // The field takes the keyboard once the popup has faded in, its amount
    // selected to be typed over.
    amountTF_->selectAll();
    show();
    return true;
}

std::shared_ptr<tessaly::ActiveTableModel> BuyChipsPopup::activeTable() const
{
    return tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
}

// A popup opened without a seat has none to lose, so forSeat_ must be read once at opening and not
// looked up here.
bool BuyChipsPopup::seatGone(const tessaly::ActiveTableModel& table) const
{
    // A tournament keeps its player whatever his seat.
    return forSeat_ && !table.isTournament() && !table.imPlaying();
}

void BuyChipsPopup::seatsRead()
{
    const auto table = activeTable();
    if (!isShowing() || !table || !seatGone(*table))
        return;
    tessaly::debugPrintPretty(className, QStringLiteral("Table %1: the seat of the buy-in is gone; it closes unbought")
                                             .arg(table->tableID));
    // Not close(), which would also emit seatLeft for a player whose money at the table is 0.
    hide();
}

void BuyChipsPopup::updateLimits()
{
    const auto table = activeTable();
    if (!table || !manager_)
        return;
    const qint64 multiplier = multiplierOf(*table);
    const auto [minimum, maximum] = manager_->getMinimumAndMaximum();
    // Kept so that wordLimits can word the same limits again after a change of language without
    // asking the manager.
    limits_ = {minimum, maximum};
    const auto currency = table->tableCurrency();
    // Without a currency the balance counts as 0, which leaves both limit buttons disabled. A
    // balance of 5000 hundredths is 50 units at a multiplier of 1 and 5000 units at 100.
    const qint64 available = currency ? tessaly::UserManager::shared().availableCurrencyFor(*currency) : 0;
    // The balance is kept in hundredths of the currency; the limits in units.
    const double availableUnits = double(available) * double(multiplier) / 100.0;

    wordLimits();
    // A limit the balance cannot cover is not offered. Max is also off while the manager reports
    // maxLowerThanBlind.
    minButton_->setEnabled(minimum > 0 && double(minimum) <= availableUnits);
    maxButton_->setEnabled(minimum > 0 && maximum > 0 && double(maximum) <= availableUnits &&
                           !manager_->maxLowerThanBlind);

    // The default is an amount of the currency, not units: 12.5 at a multiplier of 100 becomes
    // 1250. A value that is not finite cannot be rounded to an integer and counts as 0.
    const double defaultValue = table->getChipModel().defaultValue;
    const qint64 defaultUnits = std::isfinite(defaultValue) ? qint64(std::llround(defaultValue * double(multiplier))) : 0;
    // Brings the default between the limits. With 2000 and 10000 a default of 0 shows 2000, 15000
    // shows 10000 and 5000 stays. The maximum is tested first, so it wins over the minimum for a
    // default above it.
    const qint64 shown = defaultUnits > maximum ? maximum : minimum > defaultUnits ? minimum : defaultUnits;
    // setText calls textChanged at once. Without the guard it would strip the grouping commas just
    // written.
    filtering_ = true;
    amountTF_->setText(currency && shown != 0 ? moneyText(*table, shown) : QString());
    filtering_ = false;
    confirmButton_->setEnabled(manager_->canBuy);
    retake();
}

void BuyChipsPopup::wordLimits()
{
    const auto table = activeTable();
    if (!table || !manager_)
        return;
    // Uses the limits last stored by updateLimits. A maximum of 0 is worded as not available
    // instead of as an amount.
    const auto [minimum, maximum] = limits_;
    minButton_->setTitle(LocalizationKeys::min() + QStringLiteral(": ") + moneyText(*table, minimum), Qt::white,
                         titleSize);
    maxButton_->setTitle(maximum == 0 ? LocalizationKeys::notAvailable()
                                      : LocalizationKeys::max() + QStringLiteral(": ") + moneyText(*table, maximum),
                         Qt::white, titleSize);
    // The balance of the table's currency, whichever currency the lobby shows.
    const auto currency = table->tableCurrency();
    descLabel_->setText(currency ? tessaly::UserManager::shared().getAvailable(*currency)
                                 : LocalizationKeys::available() + QStringLiteral(": "));
}

// The manager turns the tag into units, which are written to the field under the guard. Since
// textChanged then does nothing, the new text is handed to the manager here, and confirm follows
// its fresh verdict.
void BuyChipsPopup::minOrMax(int tag)
{
    const auto table = activeTable();
    if (!table || !manager_)
        return;
    const qint64 units = manager_->handleMinOrMax(tag);
    filtering_ = true;
    amountTF_->setText(moneyText(*table, units));
    filtering_ = false;
    manager_->handleTextInput(amountTF_->text());
    confirmButton_->setEnabled(manager_->canBuy);
    retake();
}

// Runs for the player's own edits: filters the text, writes it back if something was dropped, and
// then has the manager judge what was kept.
void BuyChipsPopup::textChanged(const QString& text)
{
    if (filtering_ || !manager_)
        return;
    const QString kept = filterTyped(text);
    if (kept != text) {
        filtering_ = true;
        // Read before setText, which moves the cursor to the end. An "x" typed after "12" in "123"
        // gives "12x3" with the cursor at 3; one character is dropped, so it goes back to 2.
        const int cursor = amountTF_->cursorPosition() - int(text.size() - kept.size());
        amountTF_->setText(kept);
        amountTF_->setCursorPosition(std::max(0, cursor));
        filtering_ = false;
    }
    manager_->handleTextInput(kept);
    // A text the manager cannot read leaves its last verdict; such a text is
    // never bought. It is read in the table's units, as confirm reads it: at
    // a micro-stakes table "0.50" is an amount.
    const auto table = activeTable();
    confirmButton_->setEnabled(manager_->canBuy && table && confirmedUnits(kept, multiplierOf(*table)).has_value());
    retake();
}

void BuyChipsPopup::confirm()
{
    const auto table = activeTable();
    if (!table) {
        hide();
        return;
    }
    // seatsRead finds the same lost seat, logs it and hides the popup, so nothing is bought.
    if (seatGone(*table)) {
        seatsRead();
        return;
    }
    // An amount set by the code or by a limit button still has its grouping commas: "2,500.00" is
    // read as "2500.00".
    QString text = amountTF_->text();
    text.remove(u',');
    const std::optional<qint64> units = confirmedUnits(text, multiplierOf(*table));
    // Checked again here: the verdict of the last keystroke may be stale (the
    // balance or the stack moved since).
    if (manager_)
        manager_->handleTextInput(text);
    // A refusal leaves the popup open with confirm disabled; the next edit or limit button sets it
    // again.
    if (!units || !manager_ || !manager_->canBuy) {
        tessaly::debugPrintPretty(className, QStringLiteral("Buy-in amount refused: ") + text);
        confirmButton_->setEnabled(false);
        retake();
        return;
    }
    emit buyChipsConfirmed(table->tableID, *units);
    hide();
}

// Hiding keeps tableID_, so the table can still be looked up afterwards. Only a player with no
// money at the table is reported as leaving; one who already has chips there keeps his seat.
void BuyChipsPopup::close()
{
    hide();
    const auto table = activeTable();
    if (table && table->getMyMoney() == 0)
        emit seatLeft(table->tableID);
}

void BuyChipsPopup::startCountdown(int seconds)
{
    // A countdown still running is stopped first, so that a restart does not leave two timers
    // ticking.
    stopTimer();
    time_ = seconds;
    updateCountdown();
    // updateCountdown has already hidden an open popup for such a value, so no timer is started.
    if (time_ < 1)
        return;
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(1000, true, [this] { tick(); });
}

void BuyChipsPopup::tick()
{
    // From 2 the first tick shows 1 and the second reaches 0, which closes the popup. The other
    // branch stops a timer that still fires when nothing is left to count.
    if (time_ > 0) {
        --time_;
        updateCountdown();
    } else {
        stopTimer();
    }
}

void BuyChipsPopup::updateCountdown()
{
    // Running out hides the popup without emitting seatLeft, unlike close(). The label is not
    // updated, so 0 is never shown.
    if (time_ < 1) {
        stopTimer();
        if (isShowing())
            hide();
        return;
    }
    // Its own line repaints, not the table: the popup is shown while play
    // goes on.
    tickTockLabel_->setText(QString::number(time_));
    retake();
}

// Stops the timer but keeps the object, since this can run inside the timer's own callback by way
// of tick; destroying it there would destroy the function being run. It is null until the first
// countdown.
void BuyChipsPopup::stopTimer()
{
    if (timer_)
        timer_->stop();
}

// At the end of the countdown the timer has already been stopped when this stops it again, so
// stopping twice must stay harmless.
void BuyChipsPopup::hide()
{
    CanvasPopup::hide();
    stopTimer();
}

} // namespace varnel

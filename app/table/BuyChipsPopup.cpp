#include "app/table/BuyChipsPopup.h"

#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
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

#include <cmath>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

const QString className = QStringLiteral("BuyChipsPopup");
constexpr qreal titleSize = 15;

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

void limitButtonLook(Button* button)
{
    button->setBackgroundColor(tessaly::Colors::navigationSolid());
    button->setEnableMouseHighlight(true);
    ViewLayer::setCornerRadius(button, 8);
}

} // namespace

BuyChipsPopup::BuyChipsPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , title_(new LabelText(LocalizationKeys::buy(), containerView()))
    , descLabel_(new LabelText(containerView()))
    , minButton_(new Button(containerView()))
    , maxButton_(new Button(containerView()))
    , confirmButton_(new Button(containerView()))
    , amountTF_(new CoolEditableTextField(containerView()))
    , tickTockImage_(new AspectFitImage(SkinImages::pixmap(tessaly::ThemedImages::stopwatch()), containerView()))
    , tickTockLabel_(new LabelText(containerView()))
    , closeButton_(new Button(containerView()))
{
    setAccessibleName(LocalizationKeys::buy());
    title_->setFont(tessaly::Fonts::customBoldFont(16));
    descLabel_->setTextFormat(Qt::PlainText);
    descLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    confirmButton_->setTitle(LocalizationKeys::confirm(), Qt::white, titleSize);
    confirmButton_->setBgImage(SkinImages::ctaAccent());
    confirmButton_->setObjectName(QStringLiteral("confirm"));
    limitButtonLook(minButton_);
    limitButtonLook(maxButton_);
    minButton_->setObjectName(QStringLiteral("min"));
    maxButton_->setObjectName(QStringLiteral("max"));
    amountTF_->setObjectName(QStringLiteral("amount"));
    amountTF_->setAccessibleName(LocalizationKeys::buyIn());
    amountTF_->setReadOnly(false);
    tickTockLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    tickTockLabel_->setAlignment(Qt::AlignCenter);
    tickTockLabel_->setAccessibleName(QStringLiteral("Seconds left"));
    // Our close picture is already light on the dark box; tinting it white
    // would fill its cross.
    closeButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::popupClose()));
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    closeButton_->setObjectName(QStringLiteral("close"));

    // The box is popupSize; every place is measured from its edges.
    const QSizeF box = popupSize;
    const QSize titleSize = title_->sizeHint();
    title_->setGeometry(QRectF((box.width() - 160) / 2, 20, 160, titleSize.height()).toRect());
    descLabel_->setGeometry(QRectF(40, 20 + titleSize.height() + 10, box.width() - 80, 20).toRect());
    const QRectF stack(20, box.height() - 20 - 114, box.width() / 2 + 30 - 20, 114);
    minButton_->setGeometry(QRectF(stack.left(), stack.top(), stack.width(), 34).toRect());
    maxButton_->setGeometry(QRectF(stack.left(), stack.top() + 38, stack.width(), 34).toRect());
    amountTF_->setGeometry(QRectF(stack.left(), stack.bottom() - 38, stack.width(), 38).toRect());
    const QRectF confirmFrame(stack.right() + 20, stack.bottom() - 44, box.width() - 20 - stack.right() - 20, 44);
    confirmButton_->setGeometry(confirmFrame.toRect());
    const qreal watchSide = confirmFrame.width() - 12;
    const QRectF watch(confirmFrame.left() + 6, confirmFrame.top() - 14 - watchSide, watchSide, watchSide);
    tickTockImage_->setGeometry(watch.toRect());
    tickTockLabel_->setGeometry(QRectF(watch.left(), watch.center().y() + 8 - 10, watch.width(), 20).toRect());
    closeButton_->setGeometry(QRectF(box.width() - 20 - 30, 20, 30, 30).toRect());

    minButton_->setActionHandler([this] { minOrMax(minTag); });
    maxButton_->setActionHandler([this] { minOrMax(maxTag); });
    confirmButton_->setActionHandler([this] { confirm(); });
    closeButton_->setActionHandler([this] { close(); });
    connect(amountTF_, &QLineEdit::textChanged, this, &BuyChipsPopup::textChanged);
    setDefaultButton(confirmButton_);
    setEscapeHandler([this] { close(); });
    setTabOrder(minButton_, maxButton_);
    setTabOrder(maxButton_, amountTF_);
    setTabOrder(amountTF_, confirmButton_);
    setTabOrder(confirmButton_, closeButton_);
}

BuyChipsPopup::~BuyChipsPopup() = default;

QString BuyChipsPopup::filterTyped(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept.append(c);
    return kept;
}

std::optional<qint64> BuyChipsPopup::confirmedUnits(const QString& text, qint64 multiplier)
{
    const auto units = tessaly::TypedAmount::units(text, multiplier, tessaly::TypedAmount::Commas::grouping,
                                                   tessaly::TypedAmount::Fraction::truncate);
    if (!units || *units <= 0)
        return std::nullopt;
    return units;
}

bool BuyChipsPopup::open(QWidget* host, qint64 tableID, int seconds)
{
    if (isShown_ || !host)
        return false;
    if (seconds <= 0) {
        tessaly::debugPrintPretty(className, QStringLiteral("Buy-in countdown of %1 s refused").arg(seconds));
        return false;
    }
    auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return false;
    startCountdown(seconds);
    tableID_ = tableID;
    manager_ = std::make_unique<tessaly::BuyChipsManager>(table);
    updateLimits();
    isShown_ = true;
    show(host);
    amountTF_->setFocus(Qt::OtherFocusReason);
    amountTF_->selectAll();
    return true;
}

std::shared_ptr<tessaly::ActiveTableModel> BuyChipsPopup::activeTable() const
{
    return tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
}

void BuyChipsPopup::updateLimits()
{
    const auto table = activeTable();
    if (!table || !manager_)
        return;
    const qint64 multiplier = multiplierOf(*table);
    const auto [minimum, maximum] = manager_->getMinimumAndMaximum();
    const auto currency = table->tableCurrency();
    const qint64 available = currency ? tessaly::UserManager::shared().availableCurrencyFor(*currency) : 0;
    // The balance is kept in hundredths of the currency; the limits in units.
    const double availableUnits = double(available) * double(multiplier) / 100.0;

    minButton_->setTitle(LocalizationKeys::min() + QStringLiteral(": ") + moneyText(*table, minimum), Qt::white,
                         titleSize);
    maxButton_->setTitle(maximum == 0 ? QStringLiteral("N/A")
                                      : LocalizationKeys::max() + QStringLiteral(": ") + moneyText(*table, maximum),
                         Qt::white, titleSize);
    minButton_->setEnabled(minimum > 0 && double(minimum) <= availableUnits);
    maxButton_->setEnabled(minimum > 0 && maximum > 0 && double(maximum) <= availableUnits &&
                           !manager_->maxLowerThanBlind);

    const double defaultValue = table->getChipModel().defaultValue;
    const qint64 defaultUnits = std::isfinite(defaultValue) ? qint64(std::llround(defaultValue * double(multiplier))) : 0;
    const qint64 shown = defaultUnits > maximum ? maximum : minimum > defaultUnits ? minimum : defaultUnits;
    filtering_ = true;
    amountTF_->setText(currency && shown != 0 ? moneyText(*table, shown) : QString());
    filtering_ = false;
    confirmButton_->setEnabled(manager_->canBuy);
    // The balance of the table's currency, whichever currency the lobby shows.
    descLabel_->setText(currency ? tessaly::UserManager::shared().getAvailable(*currency)
                                 : LocalizationKeys::available() + QStringLiteral(": "));
}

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
}

void BuyChipsPopup::textChanged(const QString& text)
{
    if (filtering_ || !manager_)
        return;
    const QString kept = filterTyped(text);
    if (kept != text) {
        filtering_ = true;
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
}

void BuyChipsPopup::confirm()
{
    const auto table = activeTable();
    if (!table) {
        hide();
        return;
    }
    QString text = amountTF_->text();
    text.remove(u',');
    const std::optional<qint64> units = confirmedUnits(text, multiplierOf(*table));
    // Checked again here: the verdict of the last keystroke may be stale (the
    // balance or the stack moved since).
    if (manager_)
        manager_->handleTextInput(text);
    if (!units || !manager_ || !manager_->canBuy) {
        tessaly::debugPrintPretty(className, QStringLiteral("Buy-in amount refused: ") + text);
        confirmButton_->setEnabled(false);
        return;
    }
    emit buyChipsConfirmed(table->tableID, *units);
    hide();
}

void BuyChipsPopup::close()
{
    hide();
    const auto table = activeTable();
    if (table && table->getMyMoney() == 0)
        emit seatLeft(table->tableID);
}

void BuyChipsPopup::startCountdown(int seconds)
{
    stopTimer();
    time_ = seconds;
    updateCountdown();
    if (time_ < 1)
        return;
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(1000, true, [this] { tick(); });
}

void BuyChipsPopup::tick()
{
    if (time_ > 0) {
        --time_;
        updateCountdown();
    } else {
        stopTimer();
    }
}

void BuyChipsPopup::updateCountdown()
{
    if (time_ < 1) {
        stopTimer();
        if (isShown_ || isShowing())
            hide();
        return;
    }
    tickTockLabel_->setText(QString::number(time_));
}

void BuyChipsPopup::stopTimer()
{
    if (timer_)
        timer_->stop();
}

void BuyChipsPopup::hide()
{
    OstrelPopup::hide();
    isShown_ = false;
    stopTimer();
}

} // namespace varnel

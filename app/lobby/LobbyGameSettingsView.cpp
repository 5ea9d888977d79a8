/*
 * Builds one titled drop-down and turns a user's pick into a filter for the lobby's list. The kind
 * given at construction selects the title key, the filter name and the source of the choices: the
 * engine's filter sections, the skin's currencies or the list of variants. Only texts go into the
 * button; the value is looked up by index when a pick arrives, so both lists have to run in the
 * same order. A language change or a loaded currency list refills the button, under a flag that
 * keeps this from being stored as a pick.
 */
#include "app/lobby/LobbyGameSettingsView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PopupButton.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/PokerFilters.h"

namespace varnel {

using tessaly::PokerFilters;

namespace {

constexpr int titleHeight = 20;
constexpr int buttonHeight = 22;

// The title keys double as section keys, so titleKey() also decides which engine options a
// drop-down offers. A key with no section gives an empty list, and the button then has no choices.
QList<tessaly::Filters::Option> sectionOf(const QString& key)
{
    for (const auto& [sectionKey, options] : tessaly::Filters::shared().allFilters())
        if (sectionKey == key)
            return options;
    return {};
}

// Both the values and the texts of the currency choices come from this one list; leaving
// tournament currencies out in only one of them would shift the indexes after the first such
// currency.
QList<tessaly::Currency> shownCurrencies()
{
    QList<tessaly::Currency> shown;
    for (const tessaly::Currency& currency : tessaly::Skin::shared().currencies())
        if (!currency.isTourney())
            shown << currency;
    return shown;
}

} // namespace

LobbyGameSettingsView::LobbyGameSettingsView(DropdownType type, QWidget* parent)
    : BaseView(parent), type_(type), dropdownButton_(new PopupButton(this)), topLabel_(new LabelText(this))
{
    topLabel_->setFont(tessaly::Fonts::customFont(14));
    topLabel_->setTextColor(QColor(106, 107, 108));
    // A reader on Linux names a drop-down by its choice ("Any" for three of
    // them) and takes what it is for from the label that names it as buddy.
    topLabel_->setBuddy(dropdownButton_);
    // The choices have to be in place before localize() below, which refills them and keeps
    // whatever index is current.
    fill(defaultIndex());
    dropdownButton_->addArrow();
    connect(dropdownButton_, qOverload<int>(&QComboBox::activated), this,
            &LobbyGameSettingsView::valueChangedForPopupButton);
    localize();
    if (type_ == DropdownType::currency)
        addListener(tessaly::NotificationNames::currenciesLoaded, &LobbyGameSettingsView::updateCurrencies);
}

QString LobbyGameSettingsView::titleKey(DropdownType type)
{
    switch (type) {
    case DropdownType::stakes: return QStringLiteral("LABEL.STAKES");
    case DropdownType::limit: return QStringLiteral("LABEL.LIMIT");
    case DropdownType::speed: return QStringLiteral("LABEL.SPEED");
    case DropdownType::tableOptions: return QStringLiteral("LABEL.TABLEOPTIONS");
    case DropdownType::currency: return QStringLiteral("LABEL.CURRENCY");
    case DropdownType::gameTypes: return QStringLiteral("LABEL.VARIANT");
    }
    return {};
}

QString LobbyGameSettingsView::filterName(DropdownType type)
{
    // The names the engine turns into the request's filters; fixed, so a
    // pick means the same in every language.
    switch (type) {
    case DropdownType::stakes: return PokerFilters::stakes;
    case DropdownType::limit: return PokerFilters::limits;
    case DropdownType::speed: return PokerFilters::speeds;
    case DropdownType::tableOptions: return PokerFilters::privacy;
    case DropdownType::currency: return PokerFilters::currency;
    case DropdownType::gameTypes: return PokerFilters::variants;
    }
    return {};
}

// Follows from the current choices: five stakes give 4, and an empty section gives -1, which a
// combo box takes as no selection.
int LobbyGameSettingsView::defaultIndex() const
{
    return type_ == DropdownType::gameTypes ? 0 : int(choiceValues().size()) - 1;
}

QStringList LobbyGameSettingsView::choiceValues() const
{
    QStringList values;
    switch (type_) {
    case DropdownType::currency:
        // Picked by id: two currencies may share a code or a name.
        for (const tessaly::Currency& currency : shownCurrencies())
            values << QString::number(currency.id);
        return values;
    case DropdownType::gameTypes:
        for (tessaly::Variant2 variant : tessaly::allVariant2s())
            values << tessaly::getBaseLanguageName(variant);
        return values;
    default:
        for (const tessaly::Filters::Option& option : sectionOf(titleKey(type_)))
            values << option.value;
        return values;
    }
}

QStringList LobbyGameSettingsView::choiceTexts() const
{
    QStringList texts;
    switch (type_) {
    case DropdownType::currency:
        for (const tessaly::Currency& currency : shownCurrencies())
            texts << tessaly::forceEnglish(currency.name);
        return texts;
    case DropdownType::gameTypes:
        for (tessaly::Variant2 variant : tessaly::allVariant2s())
            texts << tessaly::getStringName(variant);
        return texts;
    default:
        for (const tessaly::Filters::Option& option : sectionOf(titleKey(type_)))
            texts << tessaly::clean(option.text);
        return texts;
    }
}

void LobbyGameSettingsView::fill(int selected)
{
    filling_ = true;
    dropdownButton_->clear();
    dropdownButton_->addItems(choiceTexts());
    // Adding items to an empty combo box selects the first one, so the wanted index is set last.
    // The bounds cover a shorter list: 5 asked of three choices gives 2, and an empty list gives
    // -1.
    dropdownButton_->setCurrentIndex(qBound(-1, selected, dropdownButton_->count() - 1));
    filling_ = false;
}

void LobbyGameSettingsView::selectWithoutSending(int index)
{
    filling_ = true;
    dropdownButton_->setCurrentIndex(qBound(-1, index, dropdownButton_->count() - 1));
    filling_ = false;
}

void LobbyGameSettingsView::localize()
{
    const QString title = tessaly::clean(titleKey(type_));
    topLabel_->setBuddyText(title);
    dropdownButton_->setAccessibleName(title);
    // The index is read before fill() clears the button, so the selection survives the change of
    // texts.
    fill(dropdownButton_->currentIndex());
}

void LobbyGameSettingsView::updateCurrencies()
{
    const QString chosen = PokerFilters::shared().getFilters().value(PokerFilters::currency);
    // indexOf gives -1 for a currency no longer listed, which becomes 0; for an empty list fill()
    // lowers that to -1.
    fill(qMax(0, int(choiceValues().indexOf(chosen))));
}

void LobbyGameSettingsView::valueChangedForPopupButton(int index)
{
    if (filling_)
        return;
    const QStringList values = choiceValues();
    if (index < 0 || index >= values.size()) {
        tessaly::debugPrintPretty(this, QStringLiteral("Filter choice %1 is not offered; nothing sent").arg(index));
        return;
    }
    PokerFilters::shared().pushFilter(filterName(type_), values.at(index));
}

void LobbyGameSettingsView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    topLabel_->setGeometry(0, 0, width(), titleHeight);
    // The title takes rows 0 to 19, one pixel stays free and the button runs from 21 to 42, so the
    // whole needs a height of 43.
    dropdownButton_->setGeometry(0, titleHeight + 1, width(), buttonHeight);
}

} // namespace varnel

/*
 * Builds a deposit or withdrawal form out of the gateway descriptions handed to the constructor.
 * The selection is an index into the list filtered for the current currency, which is worked out
 * again at each call. Choosing a gateway or changing currency ends in reloadFields, which deletes
 * the inputs, makes new ones and forgets what was entered. Each input carries its position among
 * the gateway's fields as its tag, and edits reach amount_ or hashMap_ through fieldTextChanged.
 * submit reads those two stores, not the widgets, and reports a refusal or a checked request
 * through the owner's callbacks.
 */
#include "app/cashier/GatewayView.h"

#include "app/cashier/CashierChecks.h"
#include "app/cashier/CashierLayout.h"
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupButton.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <utility>
#include <vector>

namespace varnel {

namespace {

QColor fieldColor()
{
    QColor color = tessaly::Colors::greyDarkBg();
    color.setAlphaF(0.65);
    return color;
}

// The pop-up of a field that offers a choice of values.
PopupButton* popupOf(const CoolEditableTextField* field)
{
    // makeField parents the pop-up to its field, so a search among direct children finds it; a
    // field that is typed into has none and gives null.
    return field->findChild<PopupButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

GatewayView::GatewayView(tessaly::GatewayViewType type, QList<tessaly::GatewayResponseInfo> gateways,
                         QWidget* parent)
    : SettingContainerView(parent),
      type_(type),
      gateways_(std::move(gateways)),
      chooser_(new PopupButton(this)),
      submitButton_(new Button(this)),
      noteLabel_(new LabelText(this))
{
    setObjectName(type == tessaly::GatewayViewType::Withdraw ? QStringLiteral("withdrawForm")
                                                              : QStringLiteral("depositForm"));
    chooser_->setObjectName(QStringLiteral("gatewayChooser"));
    chooser_->addArrow();
    // activated is sent for a user's pick, not for setCurrentIndex, so selectGateway can move the
    // chooser without being called again. Picking the gateway already chosen also arrives here and
    // empties the form.
    connect(chooser_, &QComboBox::activated, this, &GatewayView::selectGateway);

    submitButton_->setObjectName(QStringLiteral("submitButton"));
    submitButton_->setActionHandler([this] { submit(); });
    submitButton_->applyType(MacButtonType::normal);
    submitButton_->setAnimate(false);

    noteLabel_->setFont(tessaly::Fonts::customFont(13));
    QColor noteColor = noteLabel_->palette().color(QPalette::WindowText);
    noteColor.setAlphaF(0.7);
    noteLabel_->setTextColor(noteColor);
    // The note's words come from the server; as plain text, any markup in them is shown literally.
    noteLabel_->setTextFormat(Qt::PlainText);
    noteLabel_->setMaximumNumberOfLines(0);
    noteLabel_->setWordWrap(true);
    noteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addListener(tessaly::NotificationNames::currencyChanged, &GatewayView::handleCurrencyChanged);
    rebuildChooser();
    // Index 0 is kept even when no gateway is on offer; selectedGateway then answers nullopt, and
    // the form has no inputs and no submit button.
    selectedGatewayIndex_ = 0;
    reloadFields();
    // The submit button gets its title and the chooser its accessible name nowhere else, so the
    // constructor has to make this call itself.
    localize();
}

// Rewords the existing inputs instead of making them again, so amount_ and hashMap_ survive a
// change of language.
void GatewayView::localize()
{
    chooser_->setAccessibleName(tessaly::buttonText(type_));
    submitButton_->setTitle(tessaly::buttonText(type_), Qt::white, 15, 18);
    // The server words each field's hint in every language it offers.
    const std::optional<tessaly::GatewayResponseInfo> gateway = selectedGateway();
    const QList<tessaly::GatewayFieldItem> fields = gateway ? gateway->fieldsObjects() : QList<tessaly::GatewayFieldItem>{};
    for (CoolEditableTextField* field : std::as_const(textfields_)) {
        // The tag is the position makeField gave the field. The field list is read afresh here, so
        // a tag beyond its end is passed over.
        if (field->tag() >= 0 && field->tag() < fields.size())
            nameField(field, fields.at(field->tag()));
    }
    showNote(selectedGateway());
    place();
}

void GatewayView::showNote(const std::optional<tessaly::GatewayResponseInfo>& gateway)
{
    noteLabel_->setVisible(gateway && !gateway->description.isEmpty());
    noteLabel_->setText(gateway ? tessaly::current(gateway->description).value : QString());
}

QList<tessaly::GatewayResponseInfo> GatewayView::currentGateways() const
{
    // Indexes count in this filtered list, not in gateways_. If the second and third of three
    // gateways are offered now, index 0 means the second.
    return tessaly::currentCurrencyGateways(gateways_);
}

std::optional<tessaly::GatewayResponseInfo> GatewayView::selectedGateway() const
{
    const QList<tessaly::GatewayResponseInfo> gateways = currentGateways();
    // The list can shrink or become empty with the currency, so the stored index is tested at each
    // reading.
    if (selectedGatewayIndex_ < 0 || selectedGatewayIndex_ >= gateways.size())
        return std::nullopt;
    return gateways.at(selectedGatewayIndex_);
}

PopupButton* GatewayView::valueChooser(int index) const
{
    // value() gives null for an index outside the list, so callers need no range test of their
    // own.
    CoolEditableTextField* field = textfields_.value(index);
    return field ? popupOf(field) : nullptr;
}

void GatewayView::rebuildChooser()
{
    const QList<tessaly::GatewayResponseInfo> gateways = currentGateways();
    chooser_->clear();
    for (const tessaly::GatewayResponseInfo& gateway : gateways)
        chooser_->addItem(gateway.name);
    // -1 leaves the chooser with nothing selected when the list is empty. Neither value triggers
    // selectGateway, so callers set selectedGatewayIndex_ and reload the fields themselves.
    chooser_->setCurrentIndex(gateways.isEmpty() ? -1 : 0);
    // One gateway needs no choice: its name is the title.
    const bool single = gateways.size() == 1;
    chooser_->setVisible(gateways.size() > 1);
    setTitle(single ? gateways.first().name : QString());
}

// The old index belonged to the old currency's list, so the choice goes back to the first gateway.
// The owner is told last, when the new inputs exist, and not at all if the new currency has no
// gateway.
void GatewayView::handleCurrencyChanged()
{
    rebuildChooser();
    selectedGatewayIndex_ = 0;
    reloadFields();
    if (const auto gateway = selectedGateway(); gateway && onNewGateway)
        onNewGateway(*gateway);
}

void GatewayView::selectGateway(int index)
{
    if (index < 0 || index >= currentGateways().size())
        return;
    selectedGatewayIndex_ = index;
    // Keeps the chooser in step when the call did not come from the chooser itself.
    chooser_->setCurrentIndex(index);
    reloadFields();
    if (const auto gateway = selectedGateway(); gateway && onNewGateway)
        onNewGateway(*gateway);
}

CoolEditableTextField* GatewayView::makeField(const tessaly::GatewayFieldItem& item, int index)
{
    auto* field = new CoolEditableTextField(this);
    field->setTag(index);
    field->setBackgroundColor(fieldColor());
    // textEdited reports the user's typing but not setText, so text set by code is not stored. The
    // captured index stays right because the inputs are thrown away whenever the gateway changes.
    connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) { fieldTextChanged(index, text); });

    const QStringList values = item.valueStrings();
    PopupButton* popup = nullptr;
    if (!values.isEmpty()) {
        popup = new PopupButton(field);
        popup->addItems(values);
        popup->setCurrentIndex(0);
        popup->addArrow();
        // Nothing is stored until a value is picked, the one shown included.
        connect(popup, &QComboBox::activated, this,
                [this, index, popup](int choice) { fieldTextChanged(index, popup->itemText(choice)); });
    }
    // Comes after the pop-up is made, because nameField looks it up to give it the same accessible
    // name.
    nameField(field, item);
    if (popup) {
        // With a value list the field is just a frame for its pop-up. reloadFields recognises such
        // a field by its NoFocus policy and puts the pop-up in the tab order instead.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    return field;
}

void GatewayView::nameField(CoolEditableTextField* field, const tessaly::GatewayFieldItem& item) const
{
    const QString hint = tessaly::current(item.hint).value;
    field->renamePlaceholder(hint);
    field->setAccessibleName(hint);
    if (PopupButton* popup = popupOf(field))
        popup->setAccessibleName(hint);
}

void GatewayView::reloadFields()
{
    // The inputs go at once, pop-ups included, since those are their children. The list is cleared
    // straight after so that no dangling pointer stays in it.
    qDeleteAll(textfields_);
    textfields_.clear();
    const std::optional<tessaly::GatewayResponseInfo> gateway = selectedGateway();
    const QList<tessaly::GatewayFieldItem> fields = gateway ? gateway->fieldsObjects() : QList<tessaly::GatewayFieldItem>{};
    for (int i = 0; i < fields.size(); ++i) {
        CoolEditableTextField* field = makeField(fields.at(i), i);
        textfields_.append(field);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        field->show();
    }
    showNote(gateway);
    submitButton_->setVisible(gateway && gateway->showSubmit);
    // Tab follows the form from top to bottom.
    QWidget* previous = chooser_;
    for (CoolEditableTextField* field : std::as_const(textfields_)) {
        // The tag equals the position in textfields_, which is complete by now, so valueChooser
        // finds this field's own pop-up.
        QWidget* next = field->focusPolicy() == Qt::NoFocus ? static_cast<QWidget*>(valueChooser(field->tag())) : field;
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, submitButton_);
    // Entries belong to the gateway they were typed for; kept, they could be sent under a field of
    // the same name in another gateway.
    hashMap_.clear();
    amount_.clear();
    place();
}

// Files an edit under the field it belongs to: the amount apart, the rest by field name. A field
// that is emptied again keeps its entry, with an empty text.
void GatewayView::fieldTextChanged(int index, const QString& text)
{
    const std::optional<tessaly::GatewayResponseInfo> gateway = selectedGateway();
    if (!gateway)
        return;
    const QList<tessaly::GatewayFieldItem> fields = gateway->fieldsObjects();
    if (index < 0 || index >= fields.size())
        return;
    const tessaly::GatewayFieldItem& field = fields.at(index);
    if (field.isAmountField)
        amount_ = text;
    else
        hashMap_.insert(field.fieldName, text);
}

void GatewayView::submit()
{
    const std::optional<tessaly::GatewayResponseInfo> gateway = selectedGateway();
    if (!gateway || !gateway->showSubmit)
        return;
    const std::optional<tessaly::Currency>& currency = tessaly::Skin::shared().currency();
    // Without a currency the checks receive a multiplier of 0.
    const qint64 multiplier = currency ? currency->multiplier : 0;
    const QList<tessaly::GatewayFieldItem> fields = gateway->fieldsObjects();
    if (type_ == tessaly::GatewayViewType::Withdraw) {
        // The withdrawal check also gets the available balance and the other fields with their
        // entries; the deposit check further down needs just the amount and the multiplier.
        const std::optional<QString> failure = CashierChecks::withdrawFailure(
            amount_, tessaly::UserManager::shared().selectedCurrencyAvailable(), multiplier, fields, hashMap_);
        if (failure) {
            if (onRefused)
                onRefused(*failure);
            return;
        }
        // The entries travel in the order of the gateway's fields.
        BankingInfo bankingInfo;
        for (const tessaly::GatewayFieldItem& field : fields) {
            // A field never edited has no entry and is left out. That includes a value list still
            // showing its first value without a pick.
            if (!field.isAmountField && hashMap_.contains(field.fieldName))
                bankingInfo.emplace_back(field.fieldName, hashMap_.value(field.fieldName));
        }
        if (onWithdraw)
            onWithdraw(*CashierChecks::formAmount(amount_), bankingInfo, gateway->name);
        return;
    }
    if (const std::optional<QString> failure = CashierChecks::depositFailure(amount_, multiplier)) {
        if (onRefused)
            onRefused(*failure);
        return;
    }
    if (onDeposit)
        onDeposit(*CashierChecks::formAmount(amount_), gateway->name);
}

void GatewayView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    place();
}

void GatewayView::place()
{
    const GatewayFormRects rects = GatewayFormRects::place(size(), int(textfields_.size()));
    chooser_->setGeometry(rects.chooser);
    // Inputs made later are stacked above older siblings, so the chooser is brought to the front
    // again.
    chooser_->raise();
    submitButton_->setGeometry(rects.submit);
    noteLabel_->setGeometry(rects.note);
    for (int i = 0; i < textfields_.size(); ++i) {
        CoolEditableTextField* field = textfields_.at(i);
        field->setGeometry(GatewayFormRects::field(size(), i));
        if (PopupButton* popup = valueChooser(i)) {
            // The pop-up takes a third of the field, 6 from its right edge and centred in height.
            // A field of 300 by 40 gets a pop-up 99 wide at x 195, y 11.
            const int width = qRound(field->width() * 0.33);
            popup->setGeometry(field->width() - 6 - width, (field->height() - 18) / 2, width, 18);
        }
    }
}

} // namespace varnel

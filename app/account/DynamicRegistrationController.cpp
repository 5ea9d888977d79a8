/*
 * Builds the sign-up form from the skin's field list, checks entries as they are typed and sends
 * the finished form to the server. setup() creates the widgets and listeners; text handlers then
 * run local checks and, for username, email, referral and promo code, schedule a server check.
 * Those checks share checks_, which holds what is waiting and what was sent, and answers return as
 * notifications matched by order. The register button stays disabled while a check is open. A
 * successful registration saves the login and leads to loginRequested.
 */
#include "app/account/DynamicRegistrationController.h"

#include "app/account/DateFormatValidator.h"
#include "app/controls/BaseView.h"
#include "app/controls/Button.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/FillingImage.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"
#include "app/controls/SkinImages.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/RegisterFields.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Utils.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;
using Type = tessaly::RegisterFieldType;

constexpr int fieldWidth = 340;
// layoutViews rounds this to 52, so a spacing of 57 leaves five pixels between two fields.
constexpr qreal fieldHeight = 51.5;
constexpr int fieldSpacing = 57;
constexpr int fieldsTop = 40;
constexpr int inputHeight = 35;
constexpr int listButtonWidth = 90;
constexpr int listButtonInset = 6;
const QString birthDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr qreal titleSize = 17;
constexpr qreal formatNoteSize = 13;

// A date written the way the field takes it reads better than the pattern
// ("yyyy-MM-dd" means little to most players).
QString birthDateExample()
{
    // The date part comes out as 1990-12-31, where 31 can only be a day, so the order of month and
    // day is clear. It uses the same format constant as the validator and checkBirthDate, so the
    // three agree.
    return tessaly::clean(QStringLiteral("LABEL.FOREXAMPLE")) + u' ' + QDate(1990, 12, 31).toString(birthDateFormat);
}

// Reads a notification's answer as a number. A missing or non-numeric object gives nullopt, which
// compares unequal to 1, so the validation handlers treat an unreadable answer as a refusal.
std::optional<qint64> answerOf(const tessaly::Notification& notification)
{
    bool ok = false;
    const qint64 value = notification.object.toLongLong(&ok);
    if (!notification.object.isValid() || !ok)
        return std::nullopt;
    return value;
}

// This helper and the two below set a field's note together with its error flag. The flag is more
// than a matter of looks: registrationValues refuses the form while a field has it set.
void makeClear(DunmorTextField* field)
{
    field->setError(false);
    field->descriptionLabel()->setText(QString());
}

void makeError(DunmorTextField* field, const QString& message)
{
    field->descriptionLabel()->setText(message);
    field->setError(true);
}

void makeValid(DunmorTextField* field, const QString& note)
{
    field->descriptionLabel()->setText(note);
    field->setError(false);
}

} // namespace

// Each type that is checked with the server gets its entry here. The later lookups use at(), which
// creates nothing, so another server-checked type has to be added to this list as well.
DynamicRegistrationController::DynamicRegistrationController(QObject* parent)
    : BaseController(parent)
    , allRegisterFields_(tessaly::RegisterFields::getRegisterFields())
    , skinRegisterFields_(tessaly::Skin::shared().config().registerFields)
{
    for (Type type : {Type::username, Type::email, Type::referalCode, Type::promoCode})
        checks_[type].throttler = std::make_unique<tessaly::Throttler>(checkDelayMs);
}

DynamicRegistrationController::~DynamicRegistrationController()
{
    tessaly::debugPrintPretty(this, QStringLiteral("Deinit."));
}

QWidget* DynamicRegistrationController::loadView()
{
    auto* view = new BaseView;
    view->resize(1024, 850);
    // The filter is what runs layoutViews again when the view changes size.
    view->installEventFilter(this);
    return view;
}

// The order matters. The background is created first so that its later siblings are stacked above
// it, the register button must exist before setupFields ends the tab chain with it, and
// layoutViews comes last because it moves the widgets made by the steps before.
void DynamicRegistrationController::setup()
{
    using N = tessaly::NotificationNames;
    addListener(N::registerSuccess, &DynamicRegistrationController::registeredUserSuccessfullyWithObject);
    background_ = new AspectFillImage(SkinImages::skinned(QStringLiteral("tournament_bg")), view());
    setupLogo();
    setupBackButton();
    setupRegisterButton();
    setupFields();
    addListener(N::validationResponseReferal, &DynamicRegistrationController::handleReferalCodeResponse);
    addListener(N::validationResponseEmail, &DynamicRegistrationController::handleEmailResponse);
    addListener(N::validationResponseUsername, &DynamicRegistrationController::handleUsernameResponse);
    addListener(N::validationResponsePromo, &DynamicRegistrationController::handlePromoCodeResponse);
    layoutViews();
}

void DynamicRegistrationController::setupLogo()
{
    logoImage_ = new AspectFitImage(SkinImages::skinned(QStringLiteral("login_logo")), view());
}

void DynamicRegistrationController::setupBackButton()
{
    backButton_ = new Button(view());
    backButton_->setMainImage(SkinImages::skinned(QStringLiteral("back")));
    backButton_->setAccessibleName(Keys::back());
    QPointer<DynamicRegistrationController> self(this);
    backButton_->setActionHandler([self] {
        if (self)
            self->backTapped();
    });
}

void DynamicRegistrationController::setupRegisterButton()
{
    registerButton_ = new Button(view());
    registerButton_->setBgImage(SkinImages::ctaMain());
    registerButton_->setTitle(Keys::register_(), Qt::white, 15, 18);
    QPointer<DynamicRegistrationController> self(this);
    registerButton_->setActionHandler([self] {
        if (self)
            self->registerTapped();
    });
}

// Returns a pointer into allRegisterFields_, which holds only while that list is unchanged. Null
// means the catalogue has no such id, so callers have to test for it.
const tessaly::RegisterField* DynamicRegistrationController::descriptionOf(qint64 id) const
{
    const auto it = std::find_if(allRegisterFields_.begin(), allRegisterFields_.end(),
                                 [id](const tessaly::RegisterField& field) { return field.id == id; });
    return it == allRegisterFields_.end() ? nullptr : &*it;
}

QString DynamicRegistrationController::titleOf(qint64 id) const
{
    const tessaly::RegisterField* description = descriptionOf(id);
    return description ? tessaly::clean(description->placeholder_string) : QString();
}

// Makes one row for each usable entry of the skin's list and keeps its order, which layoutViews
// and the tab chain then follow. An entry with an unknown type or no description gets no row, so
// textField() can return null even for an id the skin lists.
void DynamicRegistrationController::setupFields()
{
    QWidget* root = view();
    for (const tessaly::SkinRegisterField& entry : skinRegisterFields_) {
        const std::optional<Type> type = tessaly::registerFieldTypeFrom(entry.id);
        if (!type || !descriptionOf(entry.id)) {
            // The operator's list names a field the catalogue does not
            // describe: the form leaves it out rather than show a blank row.
            tessaly::debugPrintPretty(this, QStringLiteral("No sign-up field with id %1").arg(entry.id));
            continue;
        }
        const bool password = *type == Type::password || *type == Type::confirmPassword;
        auto* field = new DunmorTextField(false, password, inputHeight, root);
        field->textField()->setFont(tessaly::Fonts::customFont(titleSize));
        field->textField()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        attachTextHandler(field, *type);

        // The field's name, a red mark when it must be filled, and for the
        // birth date an example of the form it takes, in smaller type.
        QList<PlaceholderRun> title{
            {titleOf(entry.id), tessaly::Fonts::customFont(titleSize), tessaly::Colors::inactiveText()}};
        if (entry.mandatory)
            title.append({QStringLiteral(" *"), tessaly::Fonts::customBoldFont(titleSize), Qt::red});
        if (*type == Type::dateBirth) {
            title.append({QStringLiteral(" (") + birthDateExample() + u')', tessaly::Fonts::customFont(formatNoteSize),
                          tessaly::Colors::inactiveText()});
            field->textField()->setValidator(new DateFormatValidator(birthDateFormat, field->textField()));
        }
        field->textField()->setAttributedPlaceholder(title);
        // The tag is the key for textField() and popups_. Other methods look fields up with
        // int(type), so a type's numeric value has to equal the field's id in the skin's list.
        field->setTag(int(entry.id));

        // A field with subfields is filled through its list: the input is disabled for the player,
        // while code can still set its text. The list shows the keys, and
        // valueChangedForPopupButton writes the matching value into the input.
        if (entry.subfields) {
            field->textField()->setEnabled(false);
            auto* list = new PopupButton(root);
            for (const auto& [key, value] : *entry.subfields)
                list->addItem(key);
            list->addArrow();
            list->setAccessibleName(field->textField()->placeholderText());
            popups_.insert(int(entry.id), list);
            QPointer<DynamicRegistrationController> self(this);
            // activated reports a choice made by the player, not a change made by code, so filling
            // the list above leaves the input empty.
            QObject::connect(list, qOverload<int>(&QComboBox::activated), this, [self, list] {
                if (self)
                    self->valueChangedForPopupButton(list);
            });
        }
        tfs_.append(field);
    }
    // Tab walks the fields in the order they are shown, then submit.
    QWidget* previous = nullptr;
    // Where a field has a list, the list takes its place in the chain, because the disabled input
    // cannot take the focus.
    for (DunmorTextField* field : tfs_) {
        QWidget* next = popups_.value(field->tag(), nullptr);
        if (!next)
            next = field->textField();
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    if (previous)
        QWidget::setTabOrder(previous, registerButton_);
}

// Places the widgets from the view's size. At 1024 by 850 the logo's centre is (256, 297.5), so
// its 220-pixel square starts at (146, 188), and the register button goes 30 pixels below it, at
// (136, 438). The fields' left edge is 512 * 1.33 - 170 = 510.96, rounded to 511, and their tops
// are 40, 97, 154 and so on.
void DynamicRegistrationController::layoutViews()
{
    QWidget* root = view();
    const QSizeF size = root->size();
    background_->setGeometry(root->rect());
    const QPointF logoCentre(size.width() / 2 * 0.5, size.height() / 2 * 0.7);
    const QRect logo(qRound(logoCentre.x() - 110), qRound(logoCentre.y() - 110), 220, 220);
    logoImage_->setGeometry(logo);
    backButton_->setGeometry(10, 40, 44, 44);
    registerButton_->setGeometry(logo.center().x() + 1 - 120, logo.bottom() + 1 + 30, 240, 44);

    const int fieldLeft = qRound(size.width() / 2 * 1.33 - fieldWidth / 2.0);
    for (int i = 0; i < tfs_.size(); ++i) {
        DunmorTextField* field = tfs_.at(i);
        const QRect rect(fieldLeft, fieldsTop + fieldSpacing * i, fieldWidth, qRound(fieldHeight));
        field->setGeometry(rect);
        if (PopupButton* list = popups_.value(field->tag(), nullptr)) {
            // The list overlaps its field, so it is raised to stay visible and clickable.
            list->setGeometry(listButtonRect(rect, list->sizeHint().height()));
            list->raise();
        }
    }
}

// For a field at (511, 40), 340 wide, and a list 25 high, right() is 850, so the left edge is 850
// + 1 - 6 - 90 = 755 and the top is 40 + (35 - 25) / 2 = 45. The 1 is added because QRect::right()
// is the last column inside the rectangle.
QRect DynamicRegistrationController::listButtonRect(const QRect& field, int buttonHeight)
{
    // Inside the field's input, at its right end and centred on it, so the
    // list reads as the field's own; the input itself stays empty until a
    // choice is made.
    const int top = field.top() + (inputHeight - buttonHeight) / 2;
    return QRect(field.right() + 1 - listButtonInset - listButtonWidth, top, listButtonWidth, buttonHeight);
}

// isViewLoaded() is tested first so that view() is not asked for before the view exists. The event
// then goes on to the base class, whose own filtering still applies.
bool DynamicRegistrationController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseController::eventFilter(watched, event);
}

// Null is a normal result here, since the skin's list decides which fields the form has.
DunmorTextField* DynamicRegistrationController::textField(int tag) const
{
    const auto it = std::find_if(tfs_.begin(), tfs_.end(), [tag](DunmorTextField* field) { return field->tag() == tag; });
    return it == tfs_.end() ? nullptr : *it;
}

PopupButton* DynamicRegistrationController::popupButton(int tag) const
{
    return popups_.value(tag, nullptr);
}

// ---- Live checks

void DynamicRegistrationController::attachTextHandler(DunmorTextField* field, Type type)
{
    QPointer<DynamicRegistrationController> self(this);
    // Wraps a check method in a callback that first tests the guarded pointer, so a field that
    // outlives the controller calls nothing.
    const auto handler = [self](void (DynamicRegistrationController::*check)(const QString&)) {
        return [self, check](const QString& text) {
            if (self)
                (self->*check)(text);
        };
    };
    switch (type) {
    case Type::username:
        field->setOnTextChange(handler(&DynamicRegistrationController::usernameChanged));
        break;
    case Type::email:
        field->setOnTextChange(handler(&DynamicRegistrationController::emailChanged));
        break;
    case Type::password:
    case Type::confirmPassword:
        field->setOnTextChange([self](const QString&) {
            if (self)
                self->checkPasswordsMatch();
        });
        break;
    case Type::referalCode:
        field->setOnTextChange(handler(&DynamicRegistrationController::referalChanged));
        break;
    case Type::promoCode:
        field->setOnTextChange(handler(&DynamicRegistrationController::promoChanged));
        break;
    case Type::dateBirth:
        field->setOnTextChange([self](const QString&) {
            if (self)
                self->checkBirthDate();
        });
        break;
    // The remaining types have no live check and are looked at on submit.
    default:
        break;
    }
}

// Common path for username and email: empty text clears the field, text that breaks the local rule
// shows invalidText, and the rest is scheduled for the server. Both early exits cancel a waiting
// check, or the previous valid text would still be sent and keep the register button disabled.
void DynamicRegistrationController::checkedLocally(Type type, const QString& text, bool valid, const QString& invalidText)
{
    DunmorTextField* field = textField(int(type));
    if (text.isEmpty()) {
        makeClear(field);
        cancelServerCheck(type);
        return;
    }
    if (!valid) {
        makeError(field, invalidText);
        cancelServerCheck(type);
        return;
    }
    // A server's earlier refusal stays until the server answers the new text.
    if (field->descriptionLabel()->text() == invalidText)
        makeClear(field);
    scheduleServerCheck(type, text);
}

void DynamicRegistrationController::usernameChanged(const QString& text)
{
    checkedLocally(Type::username, text, tessaly::Utils::validateUsername(text), Keys::invalidUsername());
}

void DynamicRegistrationController::emailChanged(const QString& text)
{
    checkedLocally(Type::email, text, tessaly::Utils::validateEmail(text), Keys::invalidMailFormat());
}

// There is no local rule for this code, so non-empty text goes straight to the scheduled check.
// The note from an earlier answer stays until a new answer replaces it or the field is emptied.
// promoChanged works the same way.
void DynamicRegistrationController::referalChanged(const QString& text)
{
    if (text.isEmpty()) {
        makeClear(textField(int(Type::referalCode)));
        cancelServerCheck(Type::referalCode);
        return;
    }
    scheduleServerCheck(Type::referalCode, text);
}

void DynamicRegistrationController::promoChanged(const QString& text)
{
    if (text.isEmpty()) {
        makeClear(textField(int(Type::promoCode)));
        cancelServerCheck(Type::promoCode);
        return;
    }
    scheduleServerCheck(Type::promoCode, text);
}

// Runs on a change in either password field, but the mark goes on the confirmation, so correcting
// either one clears it. While one of them is empty nothing is marked; validateFields catches that
// case on submit.
void DynamicRegistrationController::checkPasswordsMatch()
{
    DunmorTextField* password = textField(int(Type::password));
    DunmorTextField* confirmation = textField(int(Type::confirmPassword));
    if (!password || !confirmation)
        return;
    const QString first = password->textField()->text();
    const QString second = confirmation->textField()->text();
    if (!first.isEmpty() && !second.isEmpty() && first != second)
        makeError(confirmation, Keys::passwordDoNotMatch());
    else
        makeClear(confirmation);
}

// The birthday itself counts. If minimumAge is 18 and today is 2024-06-15, the limit is
// 2006-06-15: a birth on that day passes and one on 2006-06-16 does not.
bool DynamicRegistrationController::isOldEnough(const QDate& birth, const QDate& today)
{
    return birth <= today.addYears(-minimumAge);
}

void DynamicRegistrationController::checkBirthDate()
{
    DunmorTextField* field = textField(int(Type::dateBirth));
    // A date still being typed does not parse, so the age rule is applied only to a whole,
    // existing date.
    const QDate birth = QDate::fromString(field->textField()->text(), birthDateFormat);
    if (!birth.isValid())
        return;
    // Today comes from the engine's scheduler, so the clock it runs on also decides the age check.
    const QDate today = tessaly::Engine::current().scheduler().now().date();
    if (isOldEnough(birth, today))
        makeClear(field);
    else
        makeError(field, Keys::mustBeAboveEighteen());
}

// ---- Server checks

void DynamicRegistrationController::scheduleServerCheck(Type type, const QString& text)
{
    ServerCheck& check = checks_.at(type);
    // Set before the call is handed to the throttler, because sendServerCheck clears the flag. If
    // it were set afterwards, a call run at once would leave it true and the button disabled.
    check.scheduled = true;
    QPointer<DynamicRegistrationController> self(this);
    check.throttler->throttle([self, type, text] {
        if (self)
            self->sendServerCheck(type, text);
    });
    updateRegisterButton();
}

// A waiting check is withdrawn by replacing its throttler with a new one. Texts already sent stay
// in the queue, because their answers still have to be taken off in order.
void DynamicRegistrationController::cancelServerCheck(Type type)
{
    ServerCheck& check = checks_.at(type);
    if (check.scheduled) {
        check.throttler = std::make_unique<tessaly::Throttler>(checkDelayMs);
        check.scheduled = false;
    }
    updateRegisterButton();
}

void DynamicRegistrationController::sendServerCheck(Type type, const QString& text)
{
    ServerCheck& check = checks_.at(type);
    check.scheduled = false;
    // The text joins the queue in sending order, which is what lets fieldForAnswer pair it with
    // its answer.
    check.sent.append(text);
    tessaly::Socket& socket = tessaly::Socket::shared();
    switch (type) {
    case Type::username:
        socket.checkUsername(text);
        break;
    case Type::email:
        socket.checkEmail(text);
        break;
    case Type::referalCode:
        socket.checkReferal(text);
        break;
    case Type::promoCode:
        // Sign-up passes 1 as the second argument, where the settings page passes 2 for the same
        // request.
        socket.checkPromoCode(text, 1);
        break;
    default:
        break;
    }
    updateRegisterButton();
}

// Takes the oldest sent text off the queue and returns the field only if the answer still fits
// what it shows. Say "ann" and then "anna" were sent: the first answer belongs to "ann" and is
// dropped because "anna" is still queued, while the second matches the field's text and is shown.
// An emptied field, a changed text or a newly scheduled check also makes the answer outdated, and
// the result is null.
DunmorTextField* DynamicRegistrationController::fieldForAnswer(Type type)
{
    ServerCheck& check = checks_.at(type);
    // The server answers a field's checks in the order they were sent; an
    // answer nobody waits for is one the form can no longer place.
    if (check.sent.isEmpty())
        return nullptr;
    const QString asked = check.sent.takeFirst();
    // Done before the tests below, since even an outdated answer may be the last one the button
    // was waiting for.
    updateRegisterButton();
    DunmorTextField* field = textField(int(type));
    if (!field || field->textField()->text().isEmpty() || field->textField()->text() != asked || check.scheduled ||
        !check.sent.isEmpty())
        return nullptr;
    return field;
}

// Enables the button only when no type has a check scheduled or unanswered. It has to run after
// each change to scheduled or sent, which is why the methods above end with it or call it after
// taking an answer.
void DynamicRegistrationController::updateRegisterButton()
{
    if (!registerButton_)
        return;
    const bool waiting = std::any_of(checks_.begin(), checks_.end(), [](const auto& entry) {
        return entry.second.scheduled || !entry.second.sent.isEmpty();
    });
    registerButton_->setEnabled(!waiting);
}

// Like the other three validation handlers, it calls fieldForAnswer first, because the sent text
// must leave the queue even when the answer is then ignored. Here anything but 1 marks the name as
// taken.
void DynamicRegistrationController::handleUsernameResponse(const tessaly::Notification& notification)
{
    if (DunmorTextField* field = fieldForAnswer(Type::username)) {
        if (answerOf(notification) == 1)
            makeClear(field);
        else
            makeError(field, Keys::usernameTaken());
    }
}

void DynamicRegistrationController::handleEmailResponse(const tessaly::Notification& notification)
{
    if (DunmorTextField* field = fieldForAnswer(Type::email)) {
        if (answerOf(notification) == 1)
            makeClear(field);
        else
            makeError(field, Keys::emailTaken());
    }
}

void DynamicRegistrationController::handleReferalCodeResponse(const tessaly::Notification& notification)
{
    if (DunmorTextField* field = fieldForAnswer(Type::referalCode)) {
        if (answerOf(notification) == 1)
            makeValid(field, Keys::validReferal());
        else
            makeError(field, Keys::invalidReferal());
    }
}

// Maps the answer to its message: 1 is valid, 0 or an unreadable answer is an invalid code, and -2
// is a locked account. Other numbers, such as -1 or 2, fall through to the last message. The empty
// case has to be tested first, since the later lines dereference the answer.
QString DynamicRegistrationController::promoAnswerText(std::optional<qint64> answer)
{
    if (!answer || *answer == 0)
        return Keys::invalidCode();
    if (*answer == 1)
        return Keys::codeIsValid();
    if (*answer == -2)
        return Keys::accountLocked();
    return Keys::accountIsNotOnAgent();
}

void DynamicRegistrationController::handlePromoCodeResponse(const tessaly::Notification& notification)
{
    if (DunmorTextField* field = fieldForAnswer(Type::promoCode)) {
        const std::optional<qint64> answer = answerOf(notification);
        if (answer == 1)
            makeValid(field, promoAnswerText(answer));
        else
            makeError(field, promoAnswerText(answer));
    }
}

// ---- Choosing from a list

void DynamicRegistrationController::valueChangedForPopupButton(PopupButton* sender)
{
    // Searches popups_ by value to get from the list back to its field id. An unknown sender gives
    // -1, and the test below stops when no row or entry matches.
    const int id = popups_.key(sender, -1);
    DunmorTextField* field = textField(id);
    const auto entry = std::find_if(skinRegisterFields_.begin(), skinRegisterFields_.end(),
                                    [id](const tessaly::SkinRegisterField& e) { return e.id == id; });
    if (!field || entry == skinRegisterFields_.end() || !entry->subfields)
        return;
    const QString chosen = sender->currentText();
    // For a pair such as ("Texas", "TX") the list shows Texas and the input receives TX, which is
    // then the value submitted. If two pairs share a key, the first one is used.
    for (const auto& [key, value] : *entry->subfields) {
        if (key == chosen) {
            // Setting the text runs the field's own change handling.
            field->textField()->setText(value);
            return;
        }
    }
}

// ---- Submit

QString DynamicRegistrationController::joinedTitles(const QList<qint64>& ids) const
{
    QStringList titles;
    // Walking the catalogue rather than ids puts the titles in catalogue order. For ids 5 and 2,
    // with 2 earlier in the catalogue, the title of 2 comes first; an id the catalogue lacks is
    // left out.
    for (const tessaly::RegisterField& description : allRegisterFields_) {
        if (ids.contains(description.id))
            titles.append(tessaly::clean(description.placeholder_string));
    }
    return titles.join(QStringLiteral(", "));
}

// Gathers the values to send, keyed by server_name. An optional field left empty is sent as an
// empty string, while an empty mandatory one is listed as missing. Missing fields are reported
// before fields in error, so the player gets one popup at a time, and both cases return nullopt.
std::optional<QVariantMap> DynamicRegistrationController::registrationValues()
{
    QVariantMap values;
    QList<qint64> missing;
    for (const tessaly::SkinRegisterField& entry : skinRegisterFields_) {
        const tessaly::RegisterField* description = descriptionOf(entry.id);
        DunmorTextField* field = textField(int(entry.id));
        // A field without a server_name is neither sent nor counted as missing, yet it can still
        // stop the form through the error loop below if it is marked.
        if (!description || !field || description->server_name.isEmpty())
            continue;
        const QString text = field->textField()->text();
        if (!entry.mandatory || !text.isEmpty())
            values.insert(description->server_name, text);
        else
            missing.append(entry.id);
    }
    // On such skins the chosen state is sent as the referral code too. insert() replaces an
    // existing key, so the state wins over a value already stored under that name.
    if (tessaly::Skin::shared().config().stateIsReferralCode() && values.contains(QStringLiteral("State")))
        values.insert(QStringLiteral("ReferalCode"), values.value(QStringLiteral("State")));

    if (!missing.isEmpty()) {
        tessaly::showPopupWithTitle(Keys::missingMandatoryFields(), joinedTitles(missing) + QLatin1Char('.'));
        return std::nullopt;
    }
    QList<qint64> inError;
    for (DunmorTextField* field : tfs_) {
        if (field->isError())
            inError.append(field->tag());
    }
    if (inError.isEmpty())
        return values;
    tessaly::showPopupWithTitle(Keys::error(), Keys::fieldsNotValid() + QStringLiteral(":\n(") + joinedTitles(inError) +
                                                   QStringLiteral(".)"));
    return std::nullopt;
}

// Covers what the live checks leave unmarked, such as an empty password. Email and password are
// found through their server names and the confirmation through its type, and a row the form lacks
// is skipped.
bool DynamicRegistrationController::validateFields()
{
    const auto fieldNamed = [this](const QString& serverName) -> DunmorTextField* {
        for (const tessaly::RegisterField& description : allRegisterFields_) {
            if (description.server_name == serverName)
                return textField(int(description.id));
        }
        return nullptr;
    };
    DunmorTextField* email = fieldNamed(QStringLiteral("Email"));
    DunmorTextField* password = fieldNamed(QStringLiteral("Password"));
    DunmorTextField* confirmation = textField(int(Type::confirmPassword));
    // A form the operator built without one of them has nothing to compare.
    if (email && !tessaly::Utils::validateEmail(email->textField()->text())) {
        OstrelMessagePopup::show(Keys::error(), Keys::emailBadFormat(), view());
        return false;
    }
    if (password) {
        const QString pass = password->textField()->text();
        // Without a confirmation row the password is compared with itself, so only an empty one is
        // refused.
        const QString confirmed = confirmation ? confirmation->textField()->text() : pass;
        if (pass.isEmpty() || pass != confirmed) {
            OstrelMessagePopup::show(Keys::error(), Keys::passwordMissmatch(), view());
            return false;
        }
    }
    return true;
}

// A disabled button means a server check is still open, so the form is not sent yet. When
// registrationValues has already shown a popup, the || skips validateFields, which could show a
// second one.
void DynamicRegistrationController::registerTapped()
{
    if (!registerButton_->isEnabled())
        return;
    const std::optional<QVariantMap> values = registrationValues();
    if (!values || !validateFields())
        return;
    tessaly::Socket::shared().registerUser(*values);
}

// The loader is hidden whatever the answer, but only 1 counts as success. The login is saved when
// the form has both a username and a password row. With email verification on, loginRequested
// waits for the popup's action, which is guarded in case the controller is gone by then; otherwise
// it is emitted at once.
void DynamicRegistrationController::registeredUserSuccessfullyWithObject(const tessaly::Notification& notification)
{
    DialogFactory::shared().hideLoader();
    if (answerOf(notification) != 1)
        return;
    DunmorTextField* user = textField(int(Type::username));
    DunmorTextField* pass = textField(int(Type::password));
    if (user && pass) {
        // Kept as remember-me keeps a login: the name in the settings file,
        // the password in the keychain only.
        tessaly::Settings::shared().saveCredentials(
            tessaly::Credentials{user->textField()->text(), pass->textField()->text()});
    }
    if (tessaly::Settings::shared().isServerIsUsingEmailVerification()) {
        QPointer<DynamicRegistrationController> self(this);
        tessaly::showPopupWithTitle(Keys::success(), Keys::verifyYourEmail(), [self] {
            if (self)
                emit self->loginRequested();
        });
        return;
    }
    emit loginRequested();
}

// Leaves through the same signal as a finished registration, but saves and sends nothing.
void DynamicRegistrationController::backTapped()
{
    emit loginRequested();
}

} // namespace varnel

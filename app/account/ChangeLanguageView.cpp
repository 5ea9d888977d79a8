#include "app/account/ChangeLanguageView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PopupButton.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

namespace varnel {

ChangeLanguageView::ChangeLanguageView(QWidget* parent)
    : BaseView(parent), label_(new LabelText(this)), changeButton_(new PopupButton(this))
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    // The panel is drawn in the navigation colour: a label in that colour
    // would vanish, so it takes the skin's text colour in every design.
    label_->setTextColor(skin.colors.textColor);
    // A reader on Linux names a drop-down by its choice (a language's own
    // name) and takes what it is for from the label that names it as buddy.
    label_->setBuddy(changeButton_);
    for (tessaly::Language language : skin.languages)
        changeButton_->addItem(tessaly::title(language), tessaly::code(language));
    changeButton_->addArrow();
    connect(changeButton_, qOverload<int>(&QComboBox::activated), this, [this] { languageChanged(); });

    const int index = changeButton_->findData(tessaly::Settings::shared().currentLanguage());
    if (index >= 0)
        changeButton_->setCurrentIndex(index);
    localize();
}

void ChangeLanguageView::localize()
{
    label_->setBuddyText(tessaly::LocalizationKeys::language());
    changeButton_->setAccessibleName(tessaly::LocalizationKeys::language());
    // The label is centred on its own width, which the new word changes.
    place();
}

void ChangeLanguageView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void ChangeLanguageView::place()
{
    const QSize label = label_->sizeHint();
    label_->setGeometry((width() - label.width()) / 2, 0, label.width(), label.height());
    changeButton_->setGeometry(8, label.height(), std::max(0, width() - 16), 40);
}

void ChangeLanguageView::languageChanged()
{
    const auto language = tessaly::fromRawValue<tessaly::Language>(changeButton_->currentData().toString());
    if (!language)
        return;
    tessaly::Settings::shared().setLanguage(tessaly::code(*language));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
}

} // namespace varnel

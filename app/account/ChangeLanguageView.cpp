#include "app/account/ChangeLanguageView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PopupButton.h"
#include "engine/foundation/Language.h"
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
    label_->setText(QStringLiteral("Language"));
    for (tessaly::Language language : skin.languages)
        changeButton_->addItem(tessaly::title(language), tessaly::code(language));
    changeButton_->addArrow();
    changeButton_->setAccessibleName(QStringLiteral("Language"));
    connect(changeButton_, qOverload<int>(&QComboBox::activated), this, [this] { languageChanged(); });

    const QString current = tessaly::Settings::shared().currentLanguage();
    if (const auto language = tessaly::fromRawValue<tessaly::Language>(current)) {
        const int index = changeButton_->findText(tessaly::title(*language));
        if (index >= 0)
            changeButton_->setCurrentIndex(index);
    }
}

void ChangeLanguageView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const QSize label = label_->sizeHint();
    label_->setGeometry((width() - label.width()) / 2, 0, label.width(), label.height());
    changeButton_->setGeometry(8, label.height(), std::max(0, width() - 16), 40);
}

void ChangeLanguageView::languageChanged()
{
    const QString title = changeButton_->currentText();
    for (tessaly::Language language : tessaly::allLanguages()) {
        if (tessaly::title(language) != title)
            continue;
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        return;
    }
}

} // namespace varnel

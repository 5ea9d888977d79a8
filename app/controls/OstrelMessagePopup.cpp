/*
 * Builds a notice from a rich-text label and an OK button, both placed by fixed offsets from the
 * box size. The static show() creates the popup, fills in the escaped markup and the accessible
 * name and leaves fading and deletion to OstrelPopup.
 */
#include "app/controls/OstrelMessagePopup.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

OstrelMessagePopup::OstrelMessagePopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , okButton_(new Button(containerView()))
    , mainLabel_(new LabelText(containerView()))
{
    okButton_->setTitle(tessaly::LocalizationKeys::ok(), Qt::white, 15);
    okButton_->setBgImage(SkinImages::ctaMain());
    okButton_->setActionHandler([this] { hide(); });
    setDefaultButton(okButton_);

    mainLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mainLabel_->setWordWrap(true);

    const QSize box = popupSize.toSize();
    mainLabel_->setGeometry(textRect(box));
    okButton_->setGeometry(okRect(box));
}

QRect OstrelMessagePopup::textRect(const QSize& box)
{
    // A box of 320 by 220 gives a text area 284 wide and 130 high, ending at 140; the OK button
    // starts at 168, centred at x 110.
    return QRect(18, 10, box.width() - 36, std::max(0, box.height() - 10 - 80));
}

QRect OstrelMessagePopup::okRect(const QSize& box)
{
    return QRect((box.width() - 100) / 2, box.height() - 12 - 40, 100, 40);
}

QString OstrelMessagePopup::accessibleName(const QString& title, const QString& message)
{
    return title.isEmpty() ? message : title;
}

QString OstrelMessagePopup::messageMarkup(const QString& title, const QString& message)
{
    const auto span = [](const QFont& font, const QString& text) {
        QString escaped = text.toHtmlEscaped();
        // After the escaping, or the break tags would be escaped too and show as text.
        escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        // The text goes in last: put in earlier, a "%4" inside a message would be taken for a
        // placeholder by the next arg.
        return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:%3; color:#ffffff\">%4</span>")
            .arg(font.family().toHtmlEscaped())
            .arg(font.pointSizeF())
            .arg(font.bold() ? 700 : 400)
            .arg(escaped);
    };
    return QStringLiteral("<div align=\"center\">") + span(tessaly::Fonts::customBoldFont(16), title) + QStringLiteral("<br><br>")
        + span(tessaly::Fonts::customFont(14), message) + QStringLiteral("</div>");
}

OstrelMessagePopup* OstrelMessagePopup::show(const QString& title, const QString& message, QWidget* host)
{
    auto* popup = new OstrelMessagePopup(boxSize, host);
    // The base class reads this when the fade-out ends, so the returned pointer is good only until
    // then.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->mainLabel()->setTextFormat(Qt::RichText);
    popup->mainLabel()->setText(messageMarkup(title, message));
    popup->setAccessibleName(accessibleName(title, message));
    popup->OstrelPopup::show(host);
    return popup;
}

} // namespace varnel

#include "app/lobby/LobbyOptionsSettingsCell.h"

#include "app/controls/BaseView.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

namespace varnel {

LobbyOptionsSettingsCell::LobbyOptionsSettingsCell(QWidget* parent)
    : QAbstractButton(parent), titleLabel_(new LabelText(this)), bottomSeparator_(new BaseView(this))
{
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    titleLabel_->setFont(tessaly::Fonts::customFont(14.4));
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottomSeparator_->hide();
    bottomSeparator_->setBackgroundColor(highlightedTitleColor());
    ViewLayer::setCornerRadius(bottomSeparator_, 1.3);
    connect(this, &QAbstractButton::toggled, this, &LobbyOptionsSettingsCell::restyle);
    connect(this, &QAbstractButton::objectNameChanged, this, [this] { setAccessibleName(titleLabel_->text()); });
    restyle();
}

QColor LobbyOptionsSettingsCell::highlightedTitleColor()
{
    const auto& config = tessaly::Skin::shared().config();
    if (config.plainOptionTitles())
        return Qt::white;
    if (!config.hasWhiteDesign)
        return tessaly::Colors::accentGradientTo();
    return config.colors.textColor;
}

QColor LobbyOptionsSettingsCell::normalTitleColor()
{
    const auto& config = tessaly::Skin::shared().config();
    if (config.plainOptionTitles())
        return QColor::fromRgbF(0.6, 0.6, 0.6, 1);
    if (!config.hasWhiteDesign)
        return Qt::white;
    return config.colors.textColor;
}

void LobbyOptionsSettingsCell::setSelected(bool selected)
{
    setChecked(selected);
    restyle();
}

void LobbyOptionsSettingsCell::setTitleColor(const QColor& color)
{
    titleLabel_->setTextColor(color);
}

void LobbyOptionsSettingsCell::restyle()
{
    bottomSeparator_->setVisible(isChecked());
    titleLabel_->setTextColor(isChecked() ? highlightedTitleColor() : normalTitleColor());
    setAccessibleName(titleLabel_->text());
}

QSize LobbyOptionsSettingsCell::sizeHint() const
{
    return titleLabel_->sizeHint() + QSize(8, 0);
}

void LobbyOptionsSettingsCell::paintEvent(QPaintEvent*) {}

void LobbyOptionsSettingsCell::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    place();
}

void LobbyOptionsSettingsCell::place()
{
    const QSize natural = titleLabel_->sizeHint();
    const QRect title((width() - natural.width()) / 2, (height() - natural.height()) / 2, natural.width(),
                      natural.height());
    titleLabel_->setGeometry(title);
    // 3.6 under the title, 5 wider than it on each side, 1.8 high.
    bottomSeparator_->setGeometry(title.left() - 5, title.bottom() + 1 + 2, title.width() + 10, 2);
}

} // namespace varnel

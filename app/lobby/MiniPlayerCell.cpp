/*
 * Shows one seat as a picture with a label over it. setPlayer stores the player and calls
 * updateView, which writes name and stack for a player with a non-zero id and otherwise leaves the
 * label to localize.
 */
#include "app/lobby/MiniPlayerCell.h"

#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/PreviewMoney.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"

namespace varnel {

MiniPlayerCell::MiniPlayerCell(QWidget* parent)
    : BaseView(parent),
      bgImageView_(new AspectFillImage(SkinImages::named(QStringLiteral("custom_lobby_preview_player")), this)),
      mainLabel_(new LabelText(this))
{
    mainLabel_->setFont(tessaly::Fonts::customFont(9));
    mainLabel_->setAlignment(Qt::AlignCenter);
    mainLabel_->setWordWrap(true);
    mainLabel_->setTextColor(Qt::white);
    localize();
}

void MiniPlayerCell::localize()
{
    // A player with id 0 counts as an empty seat. A taken seat keeps its text here.
    if (player_ && player_->id != 0)
        return;
    // The label may still be set to rich text from an earlier player.
    mainLabel_->setTextFormat(Qt::PlainText);
    mainLabel_->setText(tessaly::LocalizationKeys::empty());
    setAccessibleName(tessaly::LocalizationKeys::empty());
}

QString MiniPlayerCell::richText(const tessaly::Player& player, const QString& money)
{
    const QFont bold = tessaly::Fonts::customBoldFont(9);
    return QStringLiteral("<div align=\"center\">%1<br><span style=\"font-family:'%2'; font-size:9pt; font-weight:bold; "
                          "color:%3\">%4</span></div>")
        .arg(tessaly::isolatedServerText(player.name).toHtmlEscaped(), bold.family().toHtmlEscaped(), tessaly::Colors::accentText().name(),
             money.toHtmlEscaped());
}

// The entry is used during this call and not stored, so a change in it shows only after another
// setPlayer.
void MiniPlayerCell::setPlayer(std::optional<tessaly::Player> player, const tessaly::LobbyTable* entry)
{
    player_ = std::move(player);
    updateView(entry);
}

void MiniPlayerCell::updateView(const tessaly::LobbyTable* entry)
{
    if (player_ && player_->id != 0) {
        const QString money = PreviewMoney::text(entry, player_->money, true);
        mainLabel_->setTextFormat(Qt::RichText);
        mainLabel_->setText(richText(*player_, money));
        setAccessibleName(tessaly::plainServerText(player_->name) + QStringLiteral(", ") + money);
        return;
    }
    localize();
}

void MiniPlayerCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // The picture is a centred square of at most 64 pixels: a cell of 80 by 50 gives side 50 at
    // (15, 0).
    const int side = qMin(64, qMin(width(), height()));
    bgImageView_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    mainLabel_->setGeometry(1, 1, qMax(0, width() - 2), qMax(0, height() - 1 - 10));
}

} // namespace varnel

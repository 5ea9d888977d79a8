/*
 * Shows three player counts in one right-aligned line, with labels and numbers in different skin
 * colours. The text is built as a list of runs, then joined twice: as rich text for the label and
 * as plain text for its accessible name. It is rebuilt from the shared table manager at
 * construction and on each statistics notification.
 */
#include "app/lobby/LobbyStatusFooterView.h"

#include "app/controls/LabelText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/table/TableManager.h"

namespace varnel {

using tessaly::LocalizationKeys;

LobbyStatusFooterView::LobbyStatusFooterView(QWidget* parent) : BaseView(parent), textLabel_(new LabelText(this))
{
    setObjectName(QStringLiteral("lobbyStatusFooter"));
    hide();
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    textLabel_->setFont(tessaly::Fonts::customFont(10.8));
    textLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    textLabel_->setTextFormat(Qt::RichText);
    textLabel_->setMaximumNumberOfLines(1);
    addListener(tessaly::NotificationNames::statsPlayerOnline, &LobbyStatusFooterView::updateText);
    updateText();
}

// Labels and numbers alternate so they can be coloured apart. Counts of 120, 80 and 40 read as
// three labels followed by ": 120", ": 80" and ": 40", with " | " between the groups.
QList<LobbyStatusFooterView::Run> LobbyStatusFooterView::runs(qint64 online, qint64 ring, qint64 tournament)
{
    const QString separator = QStringLiteral(" | ");
    return {{tessaly::clean(LocalizationKeys::playersOnline()) + QStringLiteral(": "), false},
            {QString::number(online), true},
            {separator + tessaly::clean(LocalizationKeys::ringPlayers()) + QStringLiteral(": "), false},
            {QString::number(ring), true},
            {separator + tessaly::clean(LocalizationKeys::tournament()) + QStringLiteral(": "), false},
            {QString::number(tournament), true}};
}

void LobbyStatusFooterView::updateText()
{
    show();
    const tessaly::TableManager& tables = tessaly::TableManager::shared();
    const auto& colors = tessaly::Skin::shared().config().colors;
    QString html;
    QString plain;
    for (const Run& run : runs(tables.totalOnlinePlayers, tables.totalRingPlayers, tables.totalTournamentPlayers)) {
        const QColor& color = run.isNumber ? colors.accentText : colors.textColor;
        // Escaping keeps a translated label containing < or & from being parsed as markup. Both
        // values go into one arg call, so a %1 inside the text is not substituted.
        html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), run.text.toHtmlEscaped());
        plain += run.text;
    }
    // Rich text would otherwise collapse runs of white space; pre keeps the spacing as written and
    // prevents wrapping.
    textLabel_->setText(QStringLiteral("<span style=\"white-space:pre\">") + html + QStringLiteral("</span>"));
    textLabel_->setAccessibleName(plain);
}

void LobbyStatusFooterView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Leaves 6 on each side, so a width of 300 gives the label 288; below 12 it is clamped to 0.
    textLabel_->setGeometry(6, 0, qMax(0, width() - 12), height());
}

} // namespace varnel

/*
 * Shows one player in two labels that share the row's width. Setting a player changes nothing on
 * screen until updatePlayer() copies the name and chips into the labels.
 */
#include "app/lobby/TournamentActiveTablePlayerCell.h"

#include "app/controls/LabelText.h"

namespace varnel {

TournamentActiveTablePlayerCell::TournamentActiveTablePlayerCell(QWidget* parent)
    : BaseTableCell(parent), nameLabel_(new LabelText(QString(), this)), chipsLabel_(new LabelText(QString(), this))
{
    nameLabel_->setTextColor(Qt::white);
    chipsLabel_->setTextColor(Qt::white);
}

void TournamentActiveTablePlayerCell::updatePlayer()
{
    if (!player_)
        return;
    nameLabel_->setText(player_->name);
    chipsLabel_->setText(QString::number(player_->chips));
    // A screen reader gets both labels as one phrase, such as "Anna, 1500".
    setAccessibleName(player_->name + QStringLiteral(", ") + chipsLabel_->text());
}

void TournamentActiveTablePlayerCell::resizeEvent(QResizeEvent* event)
{
    BaseTableCell::resizeEvent(event);
    nameLabel_->setGeometry(0, 0, width() / 2, height());
    // The right half takes the odd pixel: a width of 101 splits into 50 and 51.
    chipsLabel_->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

} // namespace varnel

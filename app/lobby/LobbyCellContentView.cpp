/*
 * Keeps one label per lobby column and rewrites them all when the game mode or the active order
 * changes. refreshHeader() stores each column's sort order on its label as the "tag" property; the
 * event filter reads it back on a click and passes it to the handler. The click does not move the
 * mark itself: that takes a call to setActiveLabelTag().
 */
#include "app/lobby/LobbyCellContentView.h"

#include "app/lobby/LobbyColumns.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace varnel {

LobbyCellContentView::LobbyCellContentView(QWidget* parent) : BaseView(parent)
{
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    for (int column = 0; column < LobbyColumns::count; ++column) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lobbyColumnTitle%1").arg(column));
        label->setFont(tessaly::Fonts::customFont(12.5));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // Labels have no click signal, so their mouse events are watched from here.
        label->installEventFilter(this);
        titles_ << label;
    }
}

void LobbyCellContentView::setGameMode(tessaly::LobbyGameModel model)
{
    gameMode_ = model;
    refreshHeader();
}

void LobbyCellContentView::setActiveLabelTag(std::optional<int> tag)
{
    activeLabelTag_ = tag;
    refreshHeader();
}

void LobbyCellContentView::refreshHeader()
{
    // Until a game mode is set there are no titles to choose from; an active tag set earlier is
    // kept and applied then.
    if (!gameMode_)
        return;
    const auto& colors = tessaly::Skin::shared().config().colors;
    const auto titles = LobbyColumns::titles(*gameMode_);
    bool marked = false;
    for (int column = 0; column < LobbyColumns::count; ++column) {
        const LobbyColumns::Title& title = titles[size_t(column)];
        QLabel* label = titles_.at(column);
        label->setText(title.key.isEmpty() ? QString() : tessaly::clean(title.key));
        label->setAccessibleName(label->text());
        // -1 stands for a column that sorts nothing: it keeps the arrow cursor and its clicks are
        // not reported.
        const int tag = title.sort ? tessaly::rawValue(*title.sort) : -1;
        label->setProperty("tag", tag);
        // Two titles may share an order (sit-and-go's variant sorts by
        // players): the first one is marked.
        const bool active = !marked && activeLabelTag_ && tag == *activeLabelTag_;
        // Once a title is marked this stays true, so a later column with the same tag gets the
        // plain text colour.
        marked = marked || active;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, active ? colors.accentColor2 : colors.textColor);
        label->setPalette(palette);
        label->setCursor(tag >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void LobbyCellContentView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void LobbyCellContentView::place()
{
    // The spans depend on the width alone, so they are worked out afresh at each resize.
    const auto spans = LobbyColumns::spans(width());
    for (int column = 0; column < LobbyColumns::count; ++column) {
        const auto [x, w] = spans[size_t(column)];
        titles_.at(column)->setGeometry(int(x), 0, int(w), height());
    }
}

bool LobbyCellContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int tag = watched->property("tag").toInt();
        if (tag >= 0 && onSelectFilter_)
            onSelectFilter_(tag);
        // The release is consumed even when the title has no order to report.
        return true;
    }
    return BaseView::eventFilter(watched, event);
}

} // namespace varnel

#pragma once

// What a table window shows of its controls, read off the window itself: a
// window whose events redraw only some of its controls must show what it
// shows when it reads them all again.
#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/TableActionControls.h"
#include "app/table/WaitingListView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

namespace varnel::testing {

// The widgets the window shows, each as its class and name, sorted: what
// comes over the table as a popup shows and goes as it goes.
inline QString widgetLine(const QWidget& widget)
{
    return QString::fromLatin1(widget.metaObject()->className()) + u' ' + widget.objectName();
}
inline QStringList shownWidgets(GameViewController& window)
{
    QStringList shown;
    for (const QWidget* widget : window.view()->findChildren<QWidget*>())
        if (widget->isVisible())
            shown << widgetLine(*widget);
    shown.sort();
    return shown;
}

// One line for each widget the window shows (its class and name, where it
// lies, whether it takes clicks, its words and check), for each text the
// surface paints over the table, for the waiting list and for each of the
// window's own buttons it paints beside the table, sorted: what is hidden or made ahead of its
// showing, and the stacking, are not what the player sees.
inline QStringList shownControls(GameViewController& window)
{
    QStringList lines;
    for (const QWidget* widget : window.view()->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QRect place = widget->geometry();
        QString line = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName() +
                       QStringLiteral(" at %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
        if (!widget->isEnabled())
            line += QStringLiteral(" disabled");
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            line += (button->isChecked() ? QStringLiteral(" checked '") : QStringLiteral(" '")) + button->text() + u'\'';
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            line += QStringLiteral(" '") + label->text() + u'\'';
        lines << line;
    }
    const MacGameContainerView* surface = window.gameContainerView();
    const std::pair<const char*, const TextItem*> texts[] = {{"pot", surface->potAmountLabel()},
                                                             {"blinds", surface->blindAndNameLabel()},
                                                             {"status", surface->tableTextDetailLabel()}};
    for (const auto& [name, text] : texts)
        if (text->isVisible())
            lines << QString::fromLatin1(name) + QStringLiteral(" '") + text->text() + u'\'';
    if (const WaitingListView* list = window.actionControls()->waitingList(); list->isVisible()) {
        const QRect place = list->geometry();
        const ButtonItem* join = list->joinLeaveButton();
        lines << QStringLiteral("waiting list '%1' at %2,%3 %4 names '%5' join '%6'%7")
                     .arg(list->caption()->text())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(list->isShown() ? QStringLiteral("shown") : QStringLiteral("collapsed"),
                          list->names()->names().join(u','), join->text(),
                          join->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    const TableWindowChrome* chrome = window.chrome();
    const ButtonItem* buttons[] = {chrome->buyChipsBtn(),          chrome->r2TButton(),
                                   chrome->leaveBtn(),             chrome->backOrSitoutBtn(),
                                   chrome->leaveSeatButton(),      chrome->postBigBlindButton(),
                                   chrome->askRabbitHuntingButton()};
    for (const ButtonItem* button : buttons) {
        if (!button->isVisible())
            continue;
        const QRect place = button->rect().toAlignedRect();
        lines << QStringLiteral("button '%1' '%2' at %3,%4 %5x%6")
                     .arg(button->accessibleName(), button->text())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height());
    }
    lines.sort();
    return lines;
}

// Reads every control of the window again and expects nothing it shows to
// change: no control the events left stale.
inline void expectNoStaleControl(GameViewController& window, const QString& after)
{
    const QStringList shown = shownControls(window);
    window.reloadTableControls();
    EXPECT_EQ(shown.join(u'\n').toStdString(), shownControls(window).join(u'\n').toStdString())
        << "stale after " << after.toStdString();
}

} // namespace varnel::testing

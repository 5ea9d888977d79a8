/*
 * Makes one button for each support link type and sets them in a row whose places linkSpans works
 * out. The buttons are created once; a language change configures them again and then places them,
 * since new captions may need other widths, while a resize only places them.
 */
#include "app/lobby/LobbyFooterView.h"

#include "app/controls/LobbyFeatureButton.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/SupportLinkType.h"

#include <iterator>

namespace varnel {

LobbyFooterView::LobbyFooterView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("lobbyFooter"));
    setBackgroundColor(tessaly::Colors::navigationSolid());
    // This count must agree with the entries of widths: linkSpans returns one span per entry and
    // placeButtons reads one per button.
    for (int i = 0; i < tessaly::supportLinkTypeCount; ++i)
        buttons_ << new LobbyFeatureButton(this);
    layoutButtons();
    configureButtons();
}

void LobbyFooterView::configureButtons()
{
    const auto& links = tessaly::allSupportLinkTypes();
    for (int i = 0; i < buttons_.size(); ++i) {
        const tessaly::SupportLinkType link = links[size_t(i)];
        // The link type is captured by value because the click comes long after the loop, and its
        // address is looked up at the click.
        buttons_.at(i)->configure(link, [link] { tessaly::openSupportLink(tessaly::url(link)); });
    }
}

void LobbyFooterView::layoutButtons()
{
    for (LobbyFeatureButton* button : buttons_)
        button->setType(LobbyFeatureType::big);
}

void LobbyFooterView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeButtons();
}

void LobbyFooterView::localize()
{
    configureButtons();
    placeButtons();
}

void LobbyFooterView::placeButtons()
{
    QList<int> needed;
    for (const LobbyFeatureButton* button : buttons_)
        needed << button->widthFor(buttonHeight);
    const QList<QPair<int, int>> spans = linkSpans(width(), needed);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setGeometry(spans.at(i).first, (height() - buttonHeight) / 2, spans.at(i).second, buttonHeight);
}

QList<QPair<int, int>> LobbyFooterView::linkSpans(int footerWidth, const QList<int>& needed)
{
    // Each link at least its fixed width, wider where its caption asks for
    // more in the language shown.
    QList<int> wanted;
    int total = 0;
    int room = 0;
    int least = 0;
    for (int i = 0; i < int(std::size(widths)); ++i) {
        // value() gives 0 for a missing entry, so a list shorter than widths falls back to the
        // fixed widths.
        const int need = qMax(0, needed.value(i));
        const int want = qMax(widths[i], need);
        wanted << want;
        total += want;
        room += want - need;
        least += need;
    }
    // A window narrower than the row gives up first the room beyond what the
    // captions need, and only then narrows every link alike (cutting them).
    QList<int> shown = wanted;
    // A footer without a width yet keeps the wanted widths.
    if (footerWidth > 0 && total > footerWidth) {
        const int excess = total - footerWidth;
        for (int i = 0; i < shown.size(); ++i) {
            const int need = qMax(0, needed.value(i));
            if (room >= excess) {
                const qint64 spare = wanted.at(i) - need;
                // Each link gives up its share of the excess, rounded up so the row surely fits,
                // yet never more than its spare. With needs of 200, 100, 100, 250 and 200 in a
                // footer of 1000, the excess is 34 and the room 184: the cuts are 8, 8, 3, 8 and
                // 10, and the row ends at 997.
                shown[i] = wanted.at(i) - int((spare * excess + room - 1) / room);
            } else {
                // The same needs add up to 850, so a footer of 425 halves each one: 100, 50, 50,
                // 125, 100. Rounding down keeps the row inside the footer.
                shown[i] = int(qint64(need) * footerWidth / qMax(1, least));
            }
        }
    }
    QList<QPair<int, int>> spans;
    int x = 0;
    for (int w : shown) {
        // Links touch without gaps, and width left over stays empty on the right.
        spans << qMakePair(x, w);
        x += w;
    }
    return spans;
}

} // namespace varnel

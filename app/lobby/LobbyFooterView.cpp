#include "app/lobby/LobbyFooterView.h"

#include "app/controls/LobbyFeatureButton.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/SupportLinkType.h"

namespace varnel {

LobbyFooterView::LobbyFooterView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("lobbyFooter"));
    setBackgroundColor(tessaly::Colors::navigationSolid());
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
    const int buttonHeight = 27;
    const QList<QPair<int, int>> spans = linkSpans(width());
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setGeometry(spans.at(i).first, (height() - buttonHeight) / 2, spans.at(i).second, buttonHeight);
}

QList<QPair<int, int>> LobbyFooterView::linkSpans(int footerWidth)
{
    int total = 0;
    for (int w : widths)
        total += w;
    // A window narrower than the row (1024 of the row's 1034) would cut the
    // last link off.
    const double scale = footerWidth > 0 && footerWidth < total ? double(footerWidth) / total : 1.0;
    QList<QPair<int, int>> spans;
    int x = 0;
    for (int w : widths) {
        const int scaled = int(w * scale);
        spans << qMakePair(x, scaled);
        x += scaled;
    }
    return spans;
}

} // namespace varnel

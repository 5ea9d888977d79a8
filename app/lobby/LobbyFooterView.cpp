#include "app/lobby/LobbyFooterView.h"

#include "app/lobby/LobbyFeatureButton.h"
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
    // Nothing holds the row to the right edge: a narrow footer cuts it.
    const int buttonHeight = 27;
    int x = 0;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_.at(i)->setGeometry(x, (height() - buttonHeight) / 2, widths[i], buttonHeight);
        x += widths[i];
    }
}

} // namespace varnel

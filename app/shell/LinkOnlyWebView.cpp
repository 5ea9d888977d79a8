/*
 * Shows a centred message and a button that passes the last accepted address to openWebLink().
 * load() fetches nothing: it stores the address and enables the button, which stays disabled until
 * then.
 */
#include "app/shell/LinkOnlyWebView.h"

#include "app/controls/SkinPalette.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnel {

LinkOnlyWebView::LinkOnlyWebView(QWidget* parent)
    : QWidget(parent)
    , message_(new QLabel(tessaly::LocalizationKeys::pageOpensInBrowser(), this))
    , openButton_(new QPushButton(tessaly::LocalizationKeys::openInBrowser(), this))
{
    setAutoFillBackground(true);
    setPalette(SkinPalette::over(palette(), tessaly::Colors::greyDarkBg()));
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    openButton_->setAccessibleName(openButton_->text());
    openButton_->setEnabled(false);
    // url_ is read at the click, so the button follows the latest load().
    connect(openButton_, &QPushButton::clicked, this, [this] { tessaly::openWebLink(url_.toString()); });

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(message_);
    layout->addWidget(openButton_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void LinkOnlyWebView::load(const QUrl& url)
{
    // A refused address changes nothing: an earlier one stays in place and the button keeps its
    // state.
    if (!isWebAddress(url))
        return;
    url_ = url;
    openButton_->setEnabled(true);
}

} // namespace varnel

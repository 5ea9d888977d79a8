#include "app/controls/DialogFactory.h"

#include "app/controls/ClickAbsorbView.h"
#include "app/controls/EdgePin.h"
#include "engine/foundation/Engine.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace varnel {

DialogFactory::DialogFactory(tessaly::Engine&)
{
    setup();
}

DialogFactory::~DialogFactory()
{
    delete backgroundView_;
}

DialogFactory& DialogFactory::shared()
{
    return tessaly::Engine::current().service<DialogFactory>();
}

void DialogFactory::setup()
{
    backgroundView_ = new ClickAbsorbView;
    backgroundView_->setBackgroundColor(QColor(255, 255, 255, 128));
    backgroundView_->hide();
    loader_ = new QProgressBar(backgroundView_);
    loader_->setTextVisible(false);
    loader_->setRange(0, 1);
    loader_->setFixedWidth(120);
    loader_->setAccessibleName(QStringLiteral("Loading"));
    auto* layout = new QVBoxLayout(backgroundView_);
    layout->addWidget(loader_, 0, Qt::AlignCenter);
}

ClickAbsorbView* DialogFactory::backgroundView()
{
    // The view it lay over may have taken it along when it was destroyed.
    if (!backgroundView_) {
        isShowing_ = false;
        setup();
    }
    return backgroundView_;
}

QProgressBar* DialogFactory::loader()
{
    backgroundView();
    return loader_;
}

void DialogFactory::showLoader(QWidget* view)
{
    ClickAbsorbView* backdrop = backgroundView();
    if (isShowing_ || !view)
        return;
    backdrop->setParent(view);
    EdgePin::pinEdgesToSuperview(backdrop);
    backdrop->raise();
    backdrop->show();
    loader_->setRange(0, 0); // busy: the indicator moves
    isShowing_ = true;
}

void DialogFactory::hideLoader()
{
    ClickAbsorbView* backdrop = backgroundView();
    EdgePin::unpin(backdrop);
    backdrop->hide();
    backdrop->setParent(nullptr);
    loader_->setRange(0, 1);
    isShowing_ = false;
}

} // namespace varnel

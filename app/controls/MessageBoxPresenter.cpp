#include "app/controls/MessageBoxPresenter.h"

#include "engine/foundation/Localization.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace varnel {

void MessageBoxPresenter::present(tessaly::AlertRequest request)
{
    const bool notice = !request.onOk && !request.cancelTitle;
    if (notice) {
        // A box closed a moment ago is on its way out: the notice gets one of its own.
        if (Notice& open = notices_[request.title]; open.box && open.box->isVisible()) {
            ++open.count;
            open.box->setInformativeText(request.message + QStringLiteral("\n\n") +
                                         tessaly::clean(QStringLiteral("TEXT.NOTICESRECEIVED")).arg(open.count));
            return;
        }
    }
    auto* box = new QMessageBox(QApplication::activeWindow());
    if (notice)
        notices_.insert(request.title, Notice{box, 1});
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.title);
    box->setInformativeText(request.message);
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    QPushButton* ok = box->addButton(request.okTitle, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    QPushButton* cancel =
        request.cancelTitle ? box->addButton(*request.cancelTitle, QMessageBox::RejectRole) : nullptr;
    box->setEscapeButton(cancel ? cancel : ok);
    auto onOk = std::move(request.onOk);
    QObject::connect(box, &QMessageBox::finished, box, [box, ok, cancel, onOk] {
        // With a second button only the first one goes on; closing counts as
        // the second.
        if (onOk && (!cancel || box->clickedButton() == ok))
            onOk();
    });
    box->open();
}

} // namespace varnel

#pragma once

#include "engine/foundation/AlertPresenter.h"

#include <QHash>
#include <QPointer>

class QMessageBox;

namespace varnel {

// How the application shows the engine's warning boxes: a warning message box
// with one "OK" over the active window, opened without blocking; OK runs the
// request's callback. Texts are shown as plain text, never as markup. A
// notice (only OK, nothing to run after it) whose title has a box open
// already, as a burst of operator messages, goes into that box: it shows the
// newest text and how many came.
class MessageBoxPresenter : public tessaly::AlertPresenter {
public:
    void present(tessaly::AlertRequest request) override;

private:
    struct Notice {
        QPointer<QMessageBox> box;
        int count = 0;
    };
    QHash<QString, Notice> notices_;
};

} // namespace varnel

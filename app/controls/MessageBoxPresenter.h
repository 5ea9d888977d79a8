#pragma once

#include "engine/foundation/AlertPresenter.h"

namespace varnel {

// How the application shows the engine's warning boxes: a warning message box
// with one "OK" over the active window, opened without blocking; OK runs the
// request's callback. Texts are shown as plain text, never as markup.
class MessageBoxPresenter : public tessaly::AlertPresenter {
public:
    void present(tessaly::AlertRequest request) override;
};

} // namespace varnel

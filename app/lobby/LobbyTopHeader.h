#pragma once

#include "app/controls/BaseView.h"

#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace varnel {

class LobbySelectionDelegate;

// The header strip of the main window: one item per section. A stand-in
// with plain buttons until the lobby's header is built.
class LobbyTopHeader : public BaseView {
    Q_OBJECT
public:
    explicit LobbyTopHeader(const QStringList& sections, QWidget* parent = nullptr);

    LobbySelectionDelegate* delegate() const { return delegate_; }
    void setDelegate(LobbySelectionDelegate* delegate) { delegate_ = delegate; }

    int currentSelectedIndex() const;
    void selectItem(int index);
    QAbstractButton* item(int index) const;

private:
    QButtonGroup* group_;
    LobbySelectionDelegate* delegate_ = nullptr;
};

} // namespace varnel

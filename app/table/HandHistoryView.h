#pragma once

#include "app/controls/OstrelPopup.h"

namespace varnel {

// The hand-history panel over the lobby. A stand-in until the hand-history
// list is built: an empty box of the panel's size.
class HandHistoryView : public OstrelPopup {
    Q_OBJECT
public:
    using OstrelPopup::OstrelPopup;
};

} // namespace varnel

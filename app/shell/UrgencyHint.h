#pragma once

class QWidget;

namespace varnel {

// The urgency flag of a top-level window's hints on the X server: a taskbar
// or window manager that reads it marks the window until the flag goes. Qt's
// own alert only asks a running window manager, and lets the mark go only
// when the window is activated; this flag is set and cleared by the client
// itself. Elsewhere (no X server, no libxcb) it does nothing.
class UrgencyHint {
public:
    static void set(QWidget* window, bool urgent);
};

} // namespace varnel

#pragma once

#include "app/controls/ClickAbsorbView.h"

#include <QColor>
#include <QFont>

#include <functional>

namespace varnel {

class LabelText;

// The dimming overlay: black at half opacity over a whole view, a short text
// in large white letters in its middle, swallowing clicks. A view has at most
// one; it is found by its tag.
class OverlayView : public ClickAbsorbView {
    Q_OBJECT
public:
    static constexpr int overlayTag = 9872;
    // An overlay shown with autoHide fades out this long after, over fadeOutMs.
    static constexpr int autoHideAfterMs = 500;
    static constexpr int fadeOutMs = 700;

    // Its look, shared with the overlay a canvas paints (CanvasOverlay).
    static QColor dimColour();
    static QFont messageFont();
    static QFont detailFont();

    explicit OverlayView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    // A line of smaller text under it (why a connection failed); hidden when
    // empty.
    LabelText* detail() const { return detail_; }

    // The first child of view that is an overlay.
    static OverlayView* findOverlay(QWidget* view);
    // Shows the overlay over view, or changes the text of the one there. With
    // autoHide, whatever overlay is there 0.5 s later fades out over 0.7 s.
    // A message given as a function is asked for again at each change of
    // language; a text stays as it is.
    static void showOverlay(QWidget* view, std::function<QString()> message, bool autoHide,
                            const QString& detail = {});
    static void showOverlay(QWidget* view, const QString& message, bool autoHide, const QString& detail = {});
    static void hideOverlay(QWidget* view, bool animated);

    void localize() override;

private:
    LabelText* label_;
    LabelText* detail_;
    std::function<QString()> message_;
};

} // namespace varnel

#pragma once

// A scroll bar widget in a painted list's state, a hidden child of the
// list's canvas (its palette and active state the canvas's, as the list
// view's bar had its window's): the picture the painted bar must match,
// pixel for pixel, and where the handle lies to be taken by the mouse.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QSize>
#include <QStyle>
#include <QStyleOptionSlider>

namespace varnel::testing {

struct NativeScrollBar {
    // Drawn over the list's background.
    QImage picture;
    // From the bar's top left corner.
    QRect handle;
};

inline NativeScrollBar nativeScrollBar(QWidget* canvas, const QSize& size, int maximum, int value, int singleStep,
                                       int pageStep, const QColor& under)
{
    QScrollBar native(Qt::Vertical, canvas);
    native.setRange(0, maximum);
    native.setPageStep(pageStep);
    native.setSingleStep(singleStep);
    native.setValue(value);
    native.resize(size);
    NativeScrollBar drawn{QImage(size, QImage::Format_RGB32), {}};
    drawn.picture.fill(under);
    native.render(&drawn.picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QStyleOptionSlider option;
    option.initFrom(&native);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = native.maximum();
    option.sliderPosition = option.sliderValue = native.value();
    option.pageStep = native.pageStep();
    option.singleStep = native.singleStep();
    option.rect = QRect(QPoint(), size);
    drawn.handle = native.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &native);
    return drawn;
}

} // namespace varnel::testing

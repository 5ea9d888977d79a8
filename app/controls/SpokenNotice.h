#pragma once

#include <QWidget>

namespace varnel {

// What a screen reader speaks over a screen of widgets, wherever the
// keyboard is: a child of the window with the notification role that shows
// with its words (AT-SPI readers speak a notification as it shows; Qt 6.4
// has no call to announce), as the table's painted notice does on its
// canvas. It draws nothing and takes no input; while no reader listens
// nothing is made.
class SpokenNotice final : public QWidget {
    Q_OBJECT
public:
    // Said over the window that holds near.
    static void say(QWidget* near, const QString& words);

private:
    explicit SpokenNotice(QWidget* window);
};

} // namespace varnel

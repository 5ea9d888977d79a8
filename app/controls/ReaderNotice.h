#pragma once

#include "app/controls/PaintedItem.h"

#include <QStringList>

#include <memory>

namespace varnel {

// What a screen reader speaks wherever the keyboard is: an item of the
// canvas with the notification role that shows with its words, as a
// desktop notification shows (AT-SPI readers speak a notification as it
// shows; Qt 6.4 has no call to announce). Each showing is one
// announcement: the words told within one turn of the event loop (a batch
// of table events) show together, so that none cuts another short, each
// once. It draws nothing, and while no reader listens it does nothing.
class ReaderNotice final : public PaintedItem {
public:
    ReaderNotice();
    ~ReaderNotice() override;

    // Spoken with the others told before the event loop turns.
    void announce(const QString& words);
    // Words told in a language the player has left are done with: the
    // notice goes from the tree rather than stand there in the old one.
    void withdraw();

    void paint(QPainter&) const override {}

private:
    void showWaiting();

    QStringList waiting_;
    // Shared with the delayed showing, which the notice may not outlive.
    std::shared_ptr<bool> alive_;
};

} // namespace varnel

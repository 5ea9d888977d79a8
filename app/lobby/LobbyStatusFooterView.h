#pragma once

#include "app/controls/BaseView.h"

#include <QList>
#include <QString>

namespace varnel {

class LabelText;

// The strip over the bottom of the lobby list: how many players are online,
// at cash tables and in tournaments, refreshed on every statistics push.
class LobbyStatusFooterView : public BaseView {
    Q_OBJECT
public:
    struct Run {
        QString text;
        bool isNumber = false;
        friend bool operator==(const Run&, const Run&) = default;
    };

    explicit LobbyStatusFooterView(QWidget* parent = nullptr);

    // The line's pieces: captions and the numbers after them.
    static QList<Run> runs(qint64 online, qint64 ring, qint64 tournament);

    LabelText* textLabel() const { return textLabel_; }
    void updateText();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* textLabel_;
};

} // namespace varnel

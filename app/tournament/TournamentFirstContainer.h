#pragma once

#include "app/tournament/LobbySubTitleView.h"

#include <QTextDocument>

#include <memory>

class QTextEdit;

namespace tessaly {
class LobbyTable;
}

namespace varnel {

// The tournament window's description panel: the entry's information text,
// with its colours and fonts, under the "tournament info" title.
class TournamentFirstContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentFirstContainer(QWidget* parent = nullptr);

    // Shows the entry's description; nothing shows an empty one.
    void setTournament(const tessaly::LobbyTable* entry);
    QTextEdit* mainLabel() const { return mainLabel_; }
    QString text() const;

    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextEdit* mainLabel_;
    std::unique_ptr<QTextDocument> document_;
};

} // namespace varnel

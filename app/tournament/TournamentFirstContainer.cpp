/*
 * Shows a tournament's description in a read-only text view. The engine builds a whole text
 * document for each entry; this panel owns it and lends it to the view, so each setTournament
 * swaps documents instead of editing one.
 */
#include "app/tournament/TournamentFirstContainer.h"

#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/LobbyEntryInfoBlocks.h"
#include "engine/lobby/LobbyTable.h"

#include <QTextEdit>

namespace varnel {

TournamentFirstContainer::TournamentFirstContainer(QWidget* parent)
    : LobbySubTitleView(parent), mainLabel_(new QTextEdit(this)), document_(std::make_unique<QTextDocument>())
{
    // The engine writes the description as text runs: nothing the server
    // sent is read as markup.
    mainLabel_->setReadOnly(true);
    mainLabel_->setFrameShape(QFrame::NoFrame);
    mainLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mainLabel_->setFocusPolicy(Qt::NoFocus);
    mainLabel_->viewport()->setAutoFillBackground(false);
    mainLabel_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // The text view doesn't take ownership of a document set on it, so document_ has to keep it
    // alive for as long as it is shown.
    mainLabel_->setDocument(document_.get());
    localize();
}

void TournamentFirstContainer::localize()
{
    setTitle(tessaly::LocalizationKeys::tournamentInfo());
    mainLabel_->setAccessibleName(tessaly::LocalizationKeys::tournamentInfo());
}

void TournamentFirstContainer::setTournament(const tessaly::LobbyTable* entry)
{
    std::unique_ptr<QTextDocument> next =
        entry ? tessaly::LobbyEntryInfoBlocks(*entry).generateTournamentInfoString() : std::make_unique<QTextDocument>();
    // Covers an engine call that gives no document. document_ must never be null, because text()
    // uses it unchecked.
    if (!next)
        next = std::make_unique<QTextDocument>();
    // The view moves to the new document first; the assignment below then destroys the old one.
    // The other way round, the view would for a moment hold a deleted document.
    mainLabel_->setDocument(next.get());
    document_ = std::move(next);
}

QString TournamentFirstContainer::text() const
{
    return document_->toPlainText();
}

void TournamentFirstContainer::resizeEvent(QResizeEvent* event)
{
    LobbySubTitleView::resizeEvent(event);
    // Insets the text by 14 on the left and right and by 8 at the bottom.
    mainLabel_->setGeometry(14, contentTop, std::max(0, width() - 28), std::max(0, height() - contentTop - 8));
}

} // namespace varnel

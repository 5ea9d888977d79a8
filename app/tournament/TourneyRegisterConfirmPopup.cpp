/*
 * Fills, lays out and answers a registration question. The owner's source is read by
 * updateContent(), which builds a new details document, hands it to the text widget and then to
 * document_, and ends in placeContent() so that the geometry follows the text. Setting the source
 * alone changes nothing on screen: updateContent() or localize() has to run after it. Both buttons
 * end in hide(); Register first runs the owner's action and looks the entry up again.
 */
#include "app/tournament/TourneyRegisterConfirmPopup.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SpokenNotice.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyEntryInfoBlocks.h"
#include "engine/lobby/LobbyTable.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

Button* answerButton(const QString& imageName, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setBgImage(SkinImages::skinned(imageName));
    return button;
}

// Shown title and accessible name are set together, so a change of language cannot leave a screen
// reader with the old word.
void setAnswer(Button& button, const QString& title)
{
    button.setAttributedTitle(title, tessaly::Fonts::customFont(13), Qt::white);
    button.setAccessibleName(title);
}

// The bottom of the document's last line of text: the details end with a
// line break, whose empty line needs no room.
qreal textBottom(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Walks back from the end past blank blocks. The result depends on the text width set on the
    // document, so that has to be set first.
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().trimmed().isEmpty())
            return layout->blockBoundingRect(block).bottom() + document.documentMargin();
    }
    // No visible text at all: just the top and bottom margins.
    return document.documentMargin() * 2;
}

} // namespace

TourneyRegisterConfirmPopup::TourneyRegisterConfirmPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      registerLabel_(new LabelText(QString(), containerView())),
      tourneyTitleLabel_(new LabelText(QString(), containerView())),
      mainLabel_(new QTextEdit(containerView())),
      cancelButton_(answerButton(QStringLiteral("cta_cancel"), containerView())),
      registerBtn_(answerButton(QStringLiteral("cta_accent"), containerView())),
      document_(std::make_unique<QTextDocument>())
{
    registerLabel_->setFont(tessaly::Fonts::customBoldFont(15));
    tourneyTitleLabel_->setFont(tessaly::Fonts::customFont(14));
    tourneyTitleLabel_->setTextColor(tessaly::Colors::accentText());
    mainLabel_->setReadOnly(true);
    mainLabel_->setFrameShape(QFrame::NoFrame);
    mainLabel_->setFocusPolicy(Qt::NoFocus);
    mainLabel_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // The widget only shows the document; document_ owns it, here and after each replacement.
    mainLabel_->setDocument(document_.get());
    cancelButton_->setActionHandler([this] { cancelTapped(); });
    registerBtn_->setActionHandler([this] { registerTapped(); });
    setDefaultButton(registerBtn_);
    // No source is set yet, so this gives the fixed words only: updateContent() returns before it
    // places anything, and setupView() does the first layout.
    localize();
}

void TourneyRegisterConfirmPopup::localize()
{
    registerLabel_->setText(Keys::registerForTournament());
    setAnswer(*cancelButton_, Keys::cancel());
    setAnswer(*registerBtn_, Keys::register_());
    setAccessibleName(Keys::registerForTournament());
    updateContent();
}

void TourneyRegisterConfirmPopup::updateContent()
{
    // Without a source, or when the look-up finds nothing, the name, details and layout all stay
    // as they are.
    const tessaly::LobbyTable* entry = source_ ? source_() : nullptr;
    if (!entry)
        return;
    tourneyTitleLabel_->setText(tessaly::isolatedServerText(entry->name()));
    tourneyTitleLabel_->setAccessibleName(tessaly::plainServerText(entry->name()));
    std::unique_ptr<QTextDocument> next = tessaly::LobbyEntryInfoBlocks(*entry).getAttributedStringForRegisterPopup();
    if (!next)
        next = std::make_unique<QTextDocument>();
    // The widget has to move to the new document before document_ takes it over below, because
    // that assignment destroys the old one, which the widget would otherwise still be showing.
    mainLabel_->setDocument(next.get());
    mainLabel_->setAccessibleName(next->toPlainText());
    // What a reader hears as the question shows: the tournament, the
    // balance, the start and the buy-in.
    setAccessibleDescription(tessaly::plainServerText(entry->name()) + QStringLiteral("\n") + next->toPlainText());
    document_ = std::move(next);
    placeContent();
}

QString TourneyRegisterConfirmPopup::detailsText() const
{
    return document_->toPlainText();
}

void TourneyRegisterConfirmPopup::setupView()
{
    OstrelPopup::setupView();
    placeContent();
}

void TourneyRegisterConfirmPopup::placeContent()
{
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    const int inner = std::max(0, width - 40);
    registerLabel_->setGeometry(20, 12, inner, 22);
    tourneyTitleLabel_->setGeometry(20, 12 + 22 + 12, inner, 22);
    // The buttons share the width with 8 outside and 12 between them. For a width of 320, half is
    // 160: Cancel covers 8 to 154 and Register 166 to 312.
    const int half = width / 2;
    const QRect cancel(8, height - 8 - 44, std::max(0, half - 6 - 8), 44);
    cancelButton_->setGeometry(cancel);
    registerBtn_->setGeometry(half + 6, cancel.top(), std::max(0, width - 8 - half - 6), 44);
    // The details grow with their text but never over the buttons.
    const int top = tourneyTitleLabel_->geometry().bottom() + 1 + 11;
    QTextDocument* details = mainLabel_->document();
    // The wrapping width comes before the measuring, since it decides how many lines textBottom()
    // finds.
    details->setTextWidth(inner);
    const int wanted = int(std::ceil(textBottom(*details))) + 4;
    // With the title ending at 68, top is 79; in a popup 200 high Cancel starts at 148, which
    // leaves a room of 69.
    const int room = std::max(0, cancel.top() - top);
    // A scroll bar only for details longer than the room: one that shows
    // while the text fits narrows the text and hides nothing.
    mainLabel_->setVerticalScrollBarPolicy(wanted <= room ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    mainLabel_->setGeometry(20, top, inner, std::min(wanted, room));
}

void TourneyRegisterConfirmPopup::cancelTapped()
{
    hide();
}

void TourneyRegisterConfirmPopup::registerTapped()
{
    QPointer<QWidget> host = parentWidget();
    if (onRegister_)
        onRegister_();
    // A refusal (funds) shows its own message; only a registration made is
    // told.
    const tessaly::LobbyTable* entry = source_ ? source_() : nullptr;
    // Spoken on the parent, since the popup itself is about to hide, and only if the entry already
    // reads as registered once onRegister_ has returned.
    if (host && entry && entry->registered())
        SpokenNotice::say(host, Keys::registeredFor().arg(tessaly::plainServerText(entry->name())));
    hide();
}

} // namespace varnel

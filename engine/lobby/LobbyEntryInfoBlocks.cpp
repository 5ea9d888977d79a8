/*
 * Composes the coloured multi-line texts of a tournament entry as QTextDocument objects. Each of
 * the three builders makes a LobbyEntryTexts for the wording and a local Writer, appends title and
 * value rows in display order, and hands the finished document over with take(). The entry's model
 * type and its optional fields decide which rows appear. The table is held by reference and read
 * on each call, so it must outlive this object, and a returned document does not follow later
 * changes.
 */
#include "engine/lobby/LobbyEntryInfoBlocks.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>

namespace tessaly {

namespace {

// Appends styled pieces to a document.
class Writer {
public:
    Writer() : document_(std::make_unique<QTextDocument>()), cursor_(document_.get()) {}

    // All text goes in through here. Each call builds its own format, so a colour or strike-out
    // does not carry over to the next piece.
    void piece(const QString& text, const QColor& color, qreal points, bool struckThrough = false)
    {
        QTextCharFormat format;
        // The interface's own font, like every label: Arial resolved to an
        // installed family, the size in design points as everywhere else.
        const QFont font = Fonts::customFont(points);
        format.setFontFamilies({font.family()});
        format.setFontPointSize(font.pointSizeF());
        format.setForeground(color);
        format.setFontStrikeOut(struckThrough);
        cursor_.insertText(text, format);
    }
    void row(const char* titleKey, const QString& value)
    {
        piece(clean(QString::fromLatin1(titleKey)) + QStringLiteral(": "), QColor(Qt::gray), 14);
        piece(value, QColor(Qt::white), 14);
    }
    // A row does not end its own line, so the builders add the break themselves. The newline
    // carries a size too, 18 points here and 11 in smallLineBreak.
    void lineBreak() { piece(QStringLiteral("\n"), QColor(Qt::white), 18); }
    void smallLineBreak() { piece(QStringLiteral("\n"), QColor(Qt::white), 11); }
    void popupTitle(const char* key) { piece(clean(QString::fromLatin1(key)) + QStringLiteral(": "), QColor(Qt::white), 13); }
    void popupValue(const QString& value, bool struckThrough = false)
    {
        piece(value, Colors::accentText(), 13, struckThrough);
    }

    // The last call on a Writer, since document_ is null afterwards. The explicit move is needed
    // because a member is not moved implicitly on return.
    std::unique_ptr<QTextDocument> take() { return std::move(document_); }

private:
    // The cursor is built on this document, so it must stay declared before cursor_: members are
    // initialised in declaration order.
    std::unique_ptr<QTextDocument> document_;
    QTextCursor cursor_;
};

std::optional<qint64> currentUserId()
{
    const auto& user = UserManager::shared().currentUser();
    return user ? std::optional<qint64>(user->id) : std::nullopt;
}

// How long before the start registration opens, in the plural form of the
// language's count. An operator's table that words it the older way, a word
// after the count without plural forms, is still read where it lacks them.
QString hoursBeforeRegistration(qint64 hours)
{
    const std::array<QString, 4> forms{LocalizationKeys::hoursBeforeOne(), LocalizationKeys::hoursBeforeFew(),
                                       LocalizationKeys::hoursBeforeMany(), LocalizationKeys::hoursBeforeOther()};
    // Should countedForm return a reference into forms, the named array keeps it alive until the
    // function ends; a temporary would not.
    const QString& form = TextHelpers::countedForm(hours, forms);
    // A form the table lacks comes back as its key, which holds no count.
    if (form.contains(QLatin1String("%1")))
        return form.arg(hours);
    // The fallback joins the number and a word: 0 and 1 take hourPrior, 2 and up take hoursPrior.
    return QString::number(hours) + u' ' + (hours < 2 ? LocalizationKeys::hourPrior() : LocalizationKeys::hoursPrior());
}

} // namespace

QString LobbyEntryInfoBlocks::startDate() const
{
    return DateFormats::loadTimeInterval(double(table_.startIn), true);
}

std::unique_ptr<QTextDocument> LobbyEntryInfoBlocks::generateTournamentPreviewString() const
{
    const LobbyEntryTexts texts(table_);
    Writer out;
    out.row("LABEL.STATUS", texts.getStatusString());
    out.lineBreak();
    out.row("TEXT.BUYIN", texts.getBuyInText());
    out.lineBreak();
    out.row("TEXT.BLINDINCREASE", texts.getBlindMinutes());
    out.lineBreak();
    // An sng entry ends here with its status, buy-in and blind rows. A spinNGo entry skips only
    // the date and late registration below and keeps the guarantee.
    if (table_.modelType == LobbyModelType::sng)
        return out.take();
    if (table_.modelType != LobbyModelType::spinNGo) {
        out.row("TEXT.DATE", startDate());
        out.lineBreak();
        out.row("TEXT.LATE", texts.getLateRegistrationString());
        out.lineBreak();
    }
    out.row("LABEL.GTD", texts.getGTDString());
    out.lineBreak();
    return out.take();
}

std::unique_ptr<QTextDocument> LobbyEntryInfoBlocks::generateTournamentInfoString() const
{
    const LobbyEntryTexts texts(table_);
    const bool ringOrTournament =
        table_.modelType == LobbyModelType::ring || table_.modelType == LobbyModelType::tourney;
    // May be empty. The player count below then falls back to the table's own figures, and the
    // stacks section is left out.
    const auto& info = table_.tourneyInfo;
    Writer out;
    if (ringOrTournament) {
        out.row("TEXT.DATE", startDate());
        out.lineBreak();
    }
    // A place only for a player the registration has in the tournament (out
    // of it, the place he finished in), as the register button has him: a
    // players' list merged from partial records keeps one who has left.
    if (const auto place = table_.registered() ? table_.placeInPlayersList(currentUserId()) : std::nullopt) {
        out.row("TEXT.MYPOSITION", QString::number(*place));
        out.lineBreak();
    }
    // In these two running stages the row reads players still holding chips over those registered,
    // say 37/120; without info the first number is 0. In other stages it reads registered over
    // capacity, say 80/200.
    if (table_.status2 == 3 || table_.status2 == 4)
        out.row("TEXT.NUMOFPLAYERS", QStringLiteral("%1/%2").arg(info ? info->playersWithChips() : 0).arg(table_.nbPlayerRegistered));
    else
        out.row("TEXT.NUMOFPLAYERS", QStringLiteral("%1/%2")
                                         .arg(info ? info->NbPlayersRegistered : table_.nbPlayerRegistered)
                                         .arg(table_.maxPlayers));
    out.lineBreak();
    out.row("TEXT.STARTINGCHIPS", QString::number(table_.tournamentStartupChips));
    out.lineBreak();
    out.row("TEXT.BUYIN", texts.getBuyInText());
    out.lineBreak();
    out.row("TEXT.BLINDINCREASE", texts.getBlindMinutes());
    out.lineBreak();
    if (ringOrTournament) {
        out.row("LABEL.GUARANTEEDPRIZE", texts.getGTDString());
        out.lineBreak();
    }
    if (table_.Bounty > 0) {
        out.row("LABEL.BOUNTY", QString::number(table_.Bounty) + u'%');
        out.lineBreak();
        // Shown only beneath a bounty: a progressive share with Bounty at 0 adds no row.
        if (table_.BountyProgressive > 0) {
            out.row("LABEL.BOUNTYPROGRESSIVE", QString::number(table_.BountyProgressive) + u'%');
            out.lineBreak();
        }
    }
    if (ringOrTournament) {
        out.row("TEXT.REGISTRATIONALLOWED", hoursBeforeRegistration(table_.timeBeforeRegistration));
        out.lineBreak();
        out.row("TEXT.LATE", texts.getLateRegistrationString());
        out.lineBreak();
    }
    out.row("TEXT.MINIMUMREGISTRATIONS", QString::number(table_.minPlayers));
    out.lineBreak();
    if (table_.reBuyNbLimit > 0) {
        out.row("LABEL.REBUYSALLOWED", QStringLiteral("%1/%2").arg(table_.nbRebuyUsed).arg(table_.reBuyNbLimit));
        out.lineBreak();
    }
    if (table_.hasAddon) {
        out.row("TEXT.ADDON", QString::number(table_.nbAddonUsed) + QStringLiteral("/1"));
        out.lineBreak();
    }
    if (info) {
        // The preceding row already ended its line, so this break leaves a blank one above the
        // heading.
        out.lineBreak();
        out.piece(clean(QStringLiteral("LABEL.STACKS")), QColor(Qt::gray), 16);
        out.lineBreak();
        out.row("LABEL.SHORTESTSTACK", QString::number(info->lowestStack()));
        out.lineBreak();
        out.row("TEXT.HIGHESTSTACK", QString::number(info->highestStack()));
        out.lineBreak();
        out.row("TEXT.AVERAGESTACK", QString::number(info->averageStack()));
    }
    // The average row leaves its line open, so after the stacks these two breaks end it and leave
    // one blank line; without info they leave two.
    out.lineBreak();
    out.lineBreak();
    out.row("LABEL.DESCRIPTION", isolatedServerLine(table_.descriptionExt));
    return out.take();
}

std::unique_ptr<QTextDocument> LobbyEntryInfoBlocks::getAttributedStringForRegisterPopup() const
{
    const LobbyEntryTexts texts(table_);
    const UserManager& user = UserManager::shared();
    Writer out;
    if (table_.modelType != LobbyModelType::sng) {
        out.popupTitle("LABEL.STARTTIME");
        out.popupValue(startDate());
        out.smallLineBreak();
    }
    out.popupTitle("LABEL.YOURAVAILABLEBALANCE");
    const auto buyInCurrency = table_.tournamentCurrencyVal();
    out.popupValue(buyInCurrency ? user.getAvailableStringFor(*buyInCurrency) : QString());
    out.smallLineBreak();
    out.popupTitle("TEXT.BUYIN");
    if (user.containsTicketWithID(table_.ticket)) {
        // A held ticket strikes the buy-in through and adds a small note below. With onlyTicket
        // set the text is one of the entry labels, not a fee, so it stays unstruck.
        out.popupValue(texts.getBuyInText(), !table_.onlyTicket);
        out.smallLineBreak();
        out.piece(clean(QStringLiteral("LABEL.TICKETSFORTHISTOURNAMENT")), Colors::inactiveText(), 11);
    } else {
        out.popupValue(texts.getBuyInText());
        out.smallLineBreak();
    }
    return out.take();
}

} // namespace tessaly

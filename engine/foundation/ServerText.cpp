#include "engine/foundation/ServerText.h"

#include <QChar>
#include <QHash>
#include <QTextBoundaryFinder>

#include <optional>

namespace tessaly {

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;
constexpr char32_t zeroWidthNonJoiner = 0x200C;
constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t emojiPresentation = 0xFE0F;
constexpr char32_t combiningKeycap = 0x20E3;
constexpr char32_t blackFlag = 0x1F3F4;
constexpr char32_t cancelTag = 0xE007F;
// Where a name held a character that draws nothing: seen, and read by a
// screen reader, so that two names differing only there look different.
// A dotted circle, the usual stand-in for what has no shape of its own; the
// bundled text family draws it, so it looks the same on every desktop.
constexpr char16_t hiddenMark = 0x25CC;
constexpr char16_t brailleBlank = 0x2800;

// C0 and C1 controls and the line and paragraph separators: in a line they
// would start a forged second line or draw as boxes.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool isDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) // embeddings, their pop, overrides
        || (c >= 0x2066 && c <= 0x2069) // isolates and their pop
        || c == 0x200E || c == 0x200F   // left-to-right and right-to-left marks
        || c == 0x061C;                 // Arabic letter mark
}

// The code points Unicode lets a text draw nothing for.
bool isDefaultIgnorable(char32_t c)
{
    return c == 0x00AD                     // soft hyphen
        || c == 0x034F                     // combining grapheme joiner
        || c == 0x061C                     // Arabic letter mark
        || c == 0x115F || c == 0x1160      // Hangul fillers
        || c == 0x17B4 || c == 0x17B5      // Khmer inherent vowels
        || (c >= 0x180B && c <= 0x180F)    // Mongolian variation selectors and vowel separator
        || (c >= 0x200B && c <= 0x200F)    // zero-width space, joiners, direction marks
        || (c >= 0x202A && c <= 0x202E)    // embeddings and overrides
        || (c >= 0x2060 && c <= 0x206F)    // word joiner, invisible operators, isolates
        || c == 0x3164 || c == 0xFFA0      // Hangul fillers
        || (c >= 0xFE00 && c <= 0xFE0F)    // variation selectors
        || c == 0xFEFF                     // byte order mark, zero-width no-break space
        || (c >= 0xFFF0 && c <= 0xFFF8)    // unassigned, ignorable
        || (c >= 0x1BCA0 && c <= 0x1BCA3)  // shorthand format controls
        || (c >= 0x1D173 && c <= 0x1D17A)  // musical formatting
        || (c >= 0xE0000 && c <= 0xE0FFF); // tags, variation selectors supplement
}

// Pictographs that take part in emoji sequences.
bool isPictograph(char32_t c)
{
    return c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139
        || (c >= 0x2194 && c <= 0x21AA) || (c >= 0x231A && c <= 0x23FF) || c == 0x24C2
        || (c >= 0x25AA && c <= 0x25FE) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2934 && c <= 0x2935)
        || (c >= 0x2B05 && c <= 0x2B55) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299
        || (c >= 0x1F000 && c <= 0x1FAFF);
}

bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }

// Scripts whose words the joiners shape: Arabic-like joining scripts and the
// Brahmic ones (a half form, a conjunct kept apart).
bool joinersShape(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Nko:
    case QChar::Script_Mongolian:
    case QChar::Script_Mandaic:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_Tibetan:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
        return true;
    default:
        return false;
    }
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The text as code points, surrogate pairs read whole.
class CodePoints {
public:
    explicit CodePoints(QStringView text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype start = i;
            char32_t c = text.at(i++).unicode();
            if (QChar::isHighSurrogate(c) && i < text.size() && text.at(i).isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text.at(i++).unicode());
            points_.append(c);
            starts_.append(start);
        }
    }

    qsizetype size() const { return points_.size(); }
    char32_t at(qsizetype i) const { return i >= 0 && i < size() ? points_.at(i) : 0; }
    qsizetype start(qsizetype i) const { return starts_.at(i); }

    // The last character before i that is not a combining mark.
    char32_t baseBefore(qsizetype i) const
    {
        while (--i >= 0 && isMark(points_.at(i))) {
        }
        return at(i);
    }

    // The emoji a joiner at i follows: its variation selector and skin tone
    // looked through.
    char32_t emojiBefore(qsizetype i) const
    {
        while (--i >= 0 && (points_.at(i) == emojiPresentation || isSkinTone(points_.at(i)))) {
        }
        return at(i);
    }

private:
    QList<char32_t> points_;
    QList<qsizetype> starts_;
};

// Whether the invisible character at i does something here: joins or
// parts letters of a script that shapes, joins emoji, makes an emoji of its
// base, or belongs to a tag sequence (a flag). Its neighbours are read as
// sent, so a character kept is kept again in a second pass.
bool doesSomething(const CodePoints& text, qsizetype i)
{
    const char32_t c = text.at(i);
    if (c == zeroWidthNonJoiner || c == zeroWidthJoiner) {
        const char32_t before = text.baseBefore(i);
        const char32_t after = text.at(i + 1);
        if (before && after && !isDefaultIgnorable(before) && QChar::script(before) == QChar::script(after)
            && joinersShape(QChar::script(before)))
            return true;
        return c == zeroWidthJoiner && isPictograph(text.emojiBefore(i)) && isPictograph(after);
    }
    if (c == 0xFE0E || c == emojiPresentation) {
        const char32_t before = text.at(i - 1);
        const bool keycap = (before == u'#' || before == u'*' || (before >= u'0' && before <= u'9'))
            && text.at(i + 1) == combiningKeycap;
        return isPictograph(before) || keycap;
    }
    if (c >= 0xE0020 && c <= cancelTag) {
        // A flag of a region: the black flag, its tags, the cancel tag.
        qsizetype first = i;
        while (first > 0 && text.at(first - 1) >= 0xE0020 && text.at(first - 1) < cancelTag)
            --first;
        qsizetype last = i;
        while (text.at(last) >= 0xE0020 && text.at(last) < cancelTag)
            ++last;
        return text.at(first - 1) == blackFlag && text.at(last) == cancelTag;
    }
    if (c >= 0xFE00 && c <= 0xFE0D) { // a glyph variant of a symbol or an ideograph
        const char32_t before = text.at(i - 1);
        return QChar::script(before) == QChar::Script_Han || QChar::script(before) == QChar::Script_Myanmar
            || QChar::category(before) == QChar::Symbol_Math;
    }
    if (c >= 0xE0100 && c <= 0xE01EF) // an ideograph's variant
        return QChar::script(text.at(i - 1)) == QChar::Script_Han;
    if (c >= 0x180B && c <= 0x180F) // Mongolian's own selectors and separator
        return QChar::script(text.baseBefore(i)) == QChar::Script_Mongolian;
    return false;
}

// For each code unit of text, whether a view shows it.
QList<bool> keptUnits(QStringView text)
{
    QList<bool> kept(text.size(), true);
    const CodePoints points(text);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points.at(i);
        if (isControl(c) || isDirectionControl(c) || (isDefaultIgnorable(c) && !doesSomething(points, i))) {
            const qsizetype end = i + 1 < points.size() ? points.start(i + 1) : text.size();
            for (qsizetype unit = points.start(i); unit < end; ++unit)
                kept[unit] = false;
        }
    }
    return kept;
}

QString isolated(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    return QChar(firstStrongIsolate) + plain + QChar(popDirectionalIsolate);
}

// A space that could pass for none, or for another: a space at an edge or
// beside another, and every other blank (a no-break space, an ideographic
// space, a blank braille cell, the typographic spaces).
bool isBlank(char32_t c)
{
    return QChar::category(c) == QChar::Separator_Space || c == brailleBlank;
}

// The name with each character that draws nothing, and each blank that
// could pass for none or for a plain space, shown as a mark. A single plain
// space between two other characters stays: it is what a name's words are
// parted by.
QString withBlanksMarked(QStringView text)
{
    const QList<bool> kept = keptUnits(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!kept.at(i)) {
            if (!(c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
                out += QChar(hiddenMark); // one mark for each character gone
            continue;
        }
        const bool lonePlainSpace = c == u' ' && i > 0 && i + 1 < text.size() && !isBlank(text.at(i - 1).unicode())
            && !isBlank(text.at(i + 1).unicode());
        out += isBlank(c.unicode()) && !lonePlainSpace ? QChar(hiddenMark) : c;
    }
    return out;
}

// Scripts whose letters stand in for one another: a Cyrillic "і" in a Latin
// word reads as the Latin "i".
bool isConfusableScript(QChar::Script script)
{
    return script == QChar::Script_Latin || script == QChar::Script_Cyrillic || script == QChar::Script_Greek;
}

constexpr char16_t foreignOpen = 0x2039;  // single left-pointing angle quotation mark
constexpr char16_t foreignClose = 0x203A; // single right-pointing angle quotation mark

// The name with each run of letters of another script inside a Latin,
// Cyrillic or Greek word set between angle quotes: "n‹і›ghtowl". A word is a
// run of letters, combining marks and digits; its script is the script most
// of its letters are written in (the first letter's on a tie). Digits and
// marks belong to no script.
QString withForeignLettersMarked(const QString& text)
{
    const CodePoints points(text);
    const auto inWord = [](char32_t c) {
        const QChar::Category category = QChar::category(c);
        return QChar::isLetter(c) || isMark(c) || category == QChar::Number_DecimalDigit;
    };
    const auto scriptOf = [](char32_t c) {
        const QChar::Script script = QChar::script(c);
        return QChar::isLetter(c) && script != QChar::Script_Common && script != QChar::Script_Inherited
            ? std::optional<QChar::Script>(script)
            : std::nullopt;
    };
    QString out;
    out.reserve(text.size());
    const auto append = [&](qsizetype i) {
        const qsizetype end = i + 1 < points.size() ? points.start(i + 1) : text.size();
        out += QStringView(text).sliced(points.start(i), end - points.start(i));
    };
    for (qsizetype i = 0; i < points.size();) {
        if (!inWord(points.at(i))) {
            append(i++);
            continue;
        }
        qsizetype end = i;
        while (end < points.size() && inWord(points.at(end)))
            ++end;
        // The word's script.
        QHash<int, int> counts;
        std::optional<QChar::Script> first;
        for (qsizetype k = i; k < end; ++k) {
            if (const auto script = scriptOf(points.at(k))) {
                ++counts[*script];
                if (!first)
                    first = script;
            }
        }
        std::optional<QChar::Script> word = first;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (word && it.value() > counts.value(*word))
                word = QChar::Script(it.key());
        }
        const bool marks = word && isConfusableScript(*word) && counts.size() > 1;
        bool open = false;
        for (qsizetype k = i; k < end; ++k) {
            const auto script = scriptOf(points.at(k));
            // A combining mark goes with the letter before it.
            const bool foreign = marks && (script ? *script != *word : open && isMark(points.at(k)));
            if (foreign && !open)
                out += QChar(foreignOpen);
            else if (!foreign && open)
                out += QChar(foreignClose);
            open = foreign;
            append(k);
        }
        if (open)
            out += QChar(foreignClose);
        i = end;
    }
    return out;
}

} // namespace

QString isolatedServerText(QStringView text)
{
    return isolated(plainServerText(text));
}

namespace {

// A name cleaned once, remembered by the text the server sent. Names come
// from the server: the table stays small whatever it sends.
QString remembered(QHash<QString, QString>& known, const QString& text, QString (*clean)(QStringView))
{
    // A name is short; a long text the server calls one is cleaned each
    // time rather than kept.
    if (text.size() > 256)
        return clean(text);
    if (const auto found = known.constFind(text); found != known.constEnd())
        return *found;
    if (known.size() >= 512)
        known.clear();
    const QString out = clean(text);
    known.insert(text, out);
    return out;
}

} // namespace

QString isolatedServerText(const QString& text)
{
    thread_local QHash<QString, QString> known;
    return remembered(known, text, [](QStringView name) { return isolated(plainServerText(name)); });
}

QString plainServerText(const QString& text)
{
    thread_local QHash<QString, QString> known;
    return remembered(known, text, [](QStringView name) { return plainServerText(name); });
}

namespace {

// The first length units of text, a surrogate pair kept whole.
QStringView firstUnits(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.first(length);
}

// A text past length (or already cut) ends with an ellipsis at a
// character's end.
QString shownLength(QString text, bool cut, qsizetype length)
{
    if (!cut && text.size() <= length)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(std::min(text.size(), length - 1));
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    text.truncate(std::max<qsizetype>(0, graphemes.position()));
    return text.trimmed() + QChar(u'\u2026');
}

} // namespace

QString cutServerText(QStringView text, qsizetype length)
{
    const QStringView first = firstUnits(text, length);
    return shownLength(first.toString(), first.size() < text.size(), length);
}

QString plainServerText(QStringView name)
{
    // Only what can be shown is read: a long name's marks are counted in
    // the first few lengths of it.
    const QStringView text = firstUnits(name, 4 * shownNameLength);
    return shownLength(withForeignLettersMarked(withBlanksMarked(text)), text.size() < name.size(), shownNameLength);
}

QString isolatedServerLine(QStringView text)
{
    return isolated(plainServerLine(text));
}

QString plainServerLine(QStringView text)
{
    const QList<bool> kept = keptUnits(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kept.at(i))
            out += text.at(i);
    }
    return out;
}

QString withoutIsolates(const QString& shown)
{
    QString out = shown;
    out.remove(QChar(firstStrongIsolate));
    out.remove(QChar(popDirectionalIsolate));
    return out;
}

QList<int> isolatedPositions(QStringView text)
{
    const QList<bool> kept = keptUnits(text);
    QList<int> positions(text.size() + 1);
    int shown = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        positions[i] = shown;
        if (kept.at(i))
            ++shown;
    }
    positions[text.size()] = shown;
    return positions;
}

} // namespace tessaly

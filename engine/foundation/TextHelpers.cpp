/*
 * Shapes and measures texts, picks image names and applies the number rules of several languages.
 * The image helpers compose a variant's name and return it only if the image store has it,
 * otherwise the plain name. The ordinal and plural helpers each have a form that takes a language
 * code and one that looks up the language in use and passes it on. No state is kept here;
 * settings, images and language are asked at each call.
 */
#include "engine/foundation/TextHelpers.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/ImageStore.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"

#include <QFontMetricsF>
#include <QRectF>

#include <cmath>
#include <limits>

namespace tessaly {

QString TextHelpers::newLineInsteadOfSpace(const QString& text)
{
    QString result = text;
    return result.replace(u' ', u'\n');
}

QString TextHelpers::capitalizingFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two QChars, a surrogate pair; cutting after one
    // would split it.
    const int firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(firstLength).toUpper() + text.mid(firstLength);
}

QString TextHelpers::trunc(const QString& text, int length, const QString& trailing)
{
    if (length >= text.size())
        return text;
    // trailing comes on top of length: "abcdef" cut to 3 with "..." gives "abc...", six
    // characters. A negative length leaves trailing alone.
    return text.left(std::max(0, length)) + trailing;
}

int TextHelpers::height(const QString& text, int containerWidth, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // The largest int serves as an unlimited height, so only the width makes the text wrap.
    const QRectF box(0, 0, containerWidth, std::numeric_limits<int>::max());
    return static_cast<int>(std::ceil(metrics.boundingRect(box, Qt::TextWordWrap, text).height()));
}

int TextHelpers::width(const QString& text, int containerHeight, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, std::numeric_limits<int>::max(), containerHeight);
    return static_cast<int>(std::ceil(metrics.boundingRect(box, 0, text).width()));
}

bool TextHelpers::imageExists(const QString& name)
{
    return ImageStore::current().contains(name);
}

QString TextHelpers::themed(const QString& name)
{
    Settings& settings = Settings::shared();
    const std::optional<QString> theme = settings.selectedTheme();
    // A theme may be selected while theming is off; both must hold before the themed name is
    // tried.
    if (!theme || !settings.isUsingTheme())
        return name;
    return themedFor(name, *theme);
}

QString TextHelpers::themedFor(const QString& name, const QString& theme)
{
    // "table" with the theme "dark" becomes "theme_table_dark".
    const QString composed = QStringLiteral("theme_") + name + u'_' + theme;
    return imageExists(composed) ? composed : name;
}

QString TextHelpers::custom(const QString& name)
{
    const QString composed = QStringLiteral("custom_") + name;
    return imageExists(composed) ? composed : name;
}

QString TextHelpers::portrait(const QString& name)
{
    const QString composed = QStringLiteral("portrait_") + name;
    return imageExists(composed) ? composed : name;
}

QString TextHelpers::getOrdinal(qint64 number)
{
    return getOrdinal(number, Engine::exists() ? Localization::shared().languageInUse() : Localization::baseTableCode);
}

QString TextHelpers::getOrdinal(qint64 number, const QString& languageCode)
{
    const QString digits = QString::number(number);
    if (languageCode == u"en") {
        // The remainder is taken before abs, which keeps the smallest qint64 from overflowing. For
        // 112, lastTwo is 12 and the suffix stays "th"; for 122, lastTwo is 22 and last is 2,
        // giving "nd".
        const qint64 lastTwo = std::abs(number % 100);
        const qint64 last = lastTwo % 10;
        const char* suffix = "th";
        if (lastTwo < 11 || lastTwo > 13) {
            if (last == 1)
                suffix = "st";
            else if (last == 2)
                suffix = "nd";
            else if (last == 3)
                suffix = "rd";
        }
        return digits + QLatin1String(suffix);
    }
    if (languageCode == u"de")
        return digits + u'.';
    if (languageCode == u"es")
        return digits + QStringLiteral(".\u00BA");
    if (languageCode == u"it")
        return digits + QStringLiteral("\u00BA");
    if (languageCode == u"fr")
        return digits + (number == 1 ? QStringLiteral("er") : QStringLiteral("e"));
    if (languageCode == u"ru")
        return digits + QStringLiteral("-\u0435");
    return digits;
}

TextHelpers::PluralForm TextHelpers::pluralForm(qint64 count, const QString& languageCode)
{
    const qint64 n = count < 0 ? -(count % 1000) : count;
    // The last digit decides, except in the teens: 121 is one and 122 few, but 111 and 112 are
    // many.
    if (languageCode == u"ru") {
        const qint64 last = n % 10;
        const qint64 lastTwo = n % 100;
        if (last == 1 && lastTwo != 11)
            return PluralForm::one;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
            return PluralForm::few;
        return PluralForm::many;
    }
    if (languageCode == u"fr")
        return n <= 1 ? PluralForm::one : PluralForm::other;
    return n == 1 ? PluralForm::one : PluralForm::other;
}

const QString& TextHelpers::countedForm(qint64 count, const std::array<QString, 4>& forms)
{
    const QString code = Engine::exists() ? Localization::shared().languageInUse() : Localization::baseTableCode;
    // The enum value is the index, so forms needs all four entries in the order one, few, many,
    // other, even for a language that uses just two of them.
    return forms.at(static_cast<size_t>(pluralForm(count, code)));
}

QString TextHelpers::counted(qint64 count, const std::array<QString, 4>& forms)
{
    return countedForm(count, forms).arg(count);
}

QString TextHelpers::getCountingStringFormatFromSeconds(qint64 seconds)
{
    // Negative input counts as 0, and whole hours drop out: 3600 gives "00:00".
    const qint64 withinHour = std::max<qint64>(0, seconds) % 3600;
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(withinHour / 60),
                             static_cast<long long>(withinHour % 60));
}

} // namespace tessaly

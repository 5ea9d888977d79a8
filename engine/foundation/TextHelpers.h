#pragma once

#include <QFont>
#include <QString>

#include <array>

namespace tessaly {

// Small operations on texts and numbers that every screen shares.
class TextHelpers {
public:
    static QString newLineInsteadOfSpace(const QString& text);
    // The first character in capitals, the rest unchanged.
    static QString capitalizingFirstLetter(const QString& text);
    // text when it has at most length characters; otherwise its first length
    // characters followed by trailing.
    static QString trunc(const QString& text, int length, const QString& trailing);

    // Size of text laid out in font, wrapped within the given width (or laid
    // out on one line for the given height), rounded up to whole pixels.
    static int height(const QString& text, int containerWidth, const QFont& font);
    static int width(const QString& text, int containerHeight, const QFont& font);

    // Names of bundled images derived from a name: the theme's variant
    // ("theme_<name>_<theme>") when theming is on and that image exists, the
    // operator's override ("custom_<name>") or portrait variant when it
    // exists; otherwise the name itself.
    static QString themed(const QString& name);
    // The same for a given theme, whether or not it is the chosen one.
    static QString themedFor(const QString& name, const QString& theme);
    static QString custom(const QString& name);
    static QString portrait(const QString& name);
    static QString mac(const QString& name) { return QStringLiteral("mac_") + name; }
    static QString anyOrientation(const QString& name) { return mac(name); }
    static QString removePNGExtension(QString name) { return name.remove(QStringLiteral(".png")); }
    // Whether an image of that name (without extension) is bundled or supplied.
    static bool imageExists(const QString& name);

    // The ordinal in the language of the texts shown (English without an
    // engine): "1st", "2nd", "11th", "21st"… in English.
    static QString getOrdinal(qint64 number);
    // The ordinal in the language with that code; digits alone for a
    // language without rules here. German "2.", Spanish "2.º", Italian "2º",
    // French "1er"/"2e", Russian "2-е" (the neuter form, which the place
    // phrases of the Russian table need).
    static QString getOrdinal(qint64 number, const QString& languageCode);
    // The plural form a phrase takes after a whole count, by the language's
    // rule: English, German, Spanish and Italian "one" for 1 only, French
    // for 0 and 1, Russian "one" (1, 21), "few" (2-4, 22) and "many" (0,
    // 5-20, 25); the English rule for a language without one here.
    enum class PluralForm { one, few, many, other };
    static PluralForm pluralForm(qint64 count, const QString& languageCode);
    // The phrase of the count's form in the language of the texts shown,
    // the count in place of its "%1"; forms are given in PluralForm's order.
    static QString counted(qint64 count, const std::array<QString, 4>& forms);
    // The phrase counted picks, its "%1" still in it.
    static const QString& countedForm(qint64 count, const std::array<QString, 4>& forms);
    static bool needsZero(qint64 number) { return number >= 0 && number <= 9; }
    // Minutes and seconds of the hour: 65 → "01:05", 3725 → "02:05".
    static QString getCountingStringFormatFromSeconds(qint64 seconds);
};

} // namespace tessaly

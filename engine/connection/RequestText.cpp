/*
 * Builds a request piece by piece in two parallel texts, one for the wire and one for the log.
 * Each appending call adds to both and returns the same object, so calls chain and their order is
 * the order of the text. The two differ only for secrets and images, which go through masked().
 * The static helpers do the quoting, and describe() renders a variant, nested lists and maps
 * included, as filter text.
 */
#include "engine/connection/RequestText.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace tessaly {

namespace {

// The double-quoted form of a text inside a filter list or map.
QString doubleQuoted(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'"': out += u"\\\""; break;
        case u'\'': out += u"\\'"; break;
        case u'\\': out += u"\\\\"; break;
        case u'\0': out += u"\\0"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

QString describeScalar(const QVariant& value, bool quoted)
{
    // Booleans and numbers are never quoted, whatever the flag says; the double 2.0 comes out as
    // 2.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble());
    default:
        break;
    }
    return quoted ? doubleQuoted(value.toString()) : value.toString();
}

// Calls itself for nested values, always with quoting on, so only a text at the top level can stay
// bare: the text a gives a, but a list of a and 1 gives ["a", 1].
QString describeValue(const QVariant& value, bool quoted)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        QStringList parts;
        for (const QVariant& element : value.toList())
            parts << describeValue(element, true);
        return u'[' + parts.join(u", ") + u']';
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        // An empty map needs its own form, since an empty list already gives [].
        if (map.isEmpty())
            return QStringLiteral("[:]");
        QStringList parts;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << doubleQuoted(it.key()) + QStringLiteral(": ") + describeValue(it.value(), true);
        return u'[' + parts.join(u", ") + u']';
    }
    return describeScalar(value, quoted);
}

} // namespace

// Nothing is escaped here; a value that may hold quotes belongs in text().
RequestText& RequestText::raw(QStringView fixed)
{
    wire_ += fixed;
    logged_ += fixed;
    return *this;
}

RequestText& RequestText::number(qint64 value)
{
    return raw(QString::number(value));
}

RequestText& RequestText::text(QStringView value)
{
    return raw(u'\'' + quote(value) + u'\'');
}

RequestText& RequestText::secret(QStringView value)
{
    // The log gets the same mask for every value, so not even the length shows there.
    return masked(u'\'' + quote(value) + u'\'', u'\'' + mask.toString() + u'\'');
}

RequestText& RequestText::image(const QByteArray& bytes)
{
    // Base64 holds no quote or backslash: it goes out as it is, line breaks
    // included, which is what the server decodes.
    return masked(u'\'' + base64Lines(bytes) + u'\'',
                  QStringLiteral("'<image of %1 bytes>'").arg(bytes.size()));
}

RequestText& RequestText::masked(QStringView wire, QStringView logged)
{
    wire_ += wire;
    logged_ += logged;
    return *this;
}

// For text between single quotes: it's becomes it\'s. Each character is looked at once, so an
// added backslash is not escaped again. Double quotes pass unchanged.
QString RequestText::quote(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\': out += u"\\\\"; break;
        case u'\'': out += u"\\'"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Escapes only the double quote and the backslash; line breaks and tabs stay as they are, unlike
// in quote().
QString RequestText::doubleQuote(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

QString RequestText::key(QStringView value)
{
    // The test for empty is needed because all_of is true for no characters; an empty key becomes
    // ''. The ranges are ASCII only, so an accented letter also brings quotes.
    const bool plain = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
    return plain ? value.toString() : u'\'' + quote(value) + u'\'';
}

QString RequestText::base64Lines(const QByteArray& bytes)
{
    const QString encoded = QString::fromLatin1(bytes.toBase64());
    QString out;
    // Two characters of line break for every 64 of text make one thirty-second more.
    out.reserve(encoded.size() + encoded.size() / 32);
    for (qsizetype at = 0; at < encoded.size(); at += 64) {
        // Breaks go between lines, never after the last: 48 bytes give one line of 64, 49 bytes
        // give 64, a break and 4.
        if (at > 0)
            out += u"\r\n";
        out += QStringView(encoded).mid(at, 64);
    }
    return out;
}

QString RequestText::describe(const QVariant& value)
{
    return describeValue(value, false);
}

bool RequestText::isWholeNumber(QStringView value)
{
    QStringView digits = value;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return false;
    // Checked by hand because toLongLong would accept spaces around the number; this also stops a
    // second sign, as in +-5.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    // toLongLong rejects a leading plus; the range check is what matters here.
    const qint64 parsed = (value.startsWith(u'+') ? value.mid(1) : value).toLongLong(&ok);
    Q_UNUSED(parsed);
    // False here means digits beyond the 64-bit range: 9223372036854775807 passes,
    // 9223372036854775808 does not.
    return ok;
}

} // namespace tessaly

/*
 * Turns one request text into a JSON object by recursive descent, with a single cursor that the
 * reading methods move forward together. The outer block hands each value to value(), which picks
 * a reader by the value's first character. A reader that refuses returns false, and the first
 * reason noted, with its position, is the one the caller gets. A refused text yields no fields or
 * keys, even when some had been read before the error.
 */
#include "tests/support/RequestTextParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace tessaly::testing {

namespace {

// Letters and digits of any script count, so a bare key ends at the first blank, colon or other
// punctuation.
bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A bare value: an integer, true/false, a decimal number or else the text.
QJsonValue scalar(const QString& raw)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer.match(raw).hasMatch()) {
        bool ok = false;
        const qint64 n = raw.toLongLong(&ok);
        // A number beyond 64 bits stays text: 99999999999999999999 comes back as a string, while
        // +7 becomes the integer 7.
        return ok ? QJsonValue(n) : QJsonValue(raw);
    }
    if (raw == u"true")
        return true;
    if (raw == u"false")
        return false;
    // Digits are needed on both sides of the point: 2.50 becomes the number 2.5, while .5 and 1e3
    // stay strings.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+\\.[0-9]+$"));
    if (decimal.match(raw).hasMatch())
        return raw.toDouble();
    return raw;
}

// A cursor over one text. It holds a view and no copy, so the text must outlive it; bankingBlock()
// runs a second Reader over a text of its own.
class Reader {
public:
    explicit Reader(QStringView text) : t_(text) {}

    QString error() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }

    // The whole request: one block and nothing after it but blanks.
    bool request(QJsonObject& fields, QStringList& keys)
    {
        skipSpace();
        if (!block(fields, &keys))
            return false;
        skipSpace();
        if (!atEnd())
            return fail(QStringLiteral("text after the closing brace"));
        return true;
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }
    // Past the end this gives a null QChar, which equals none of the characters the callers look
    // for, so they need no end check before peeking.
    QChar peek(qsizetype ahead = 0) const { return i_ + ahead < t_.size() ? t_[i_ + ahead] : QChar(); }
    void skipSpace()
    {
        while (!atEnd() && t_[i_].isSpace())
            ++i_;
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++i_;
        return true;
    }
    // Keeps the first reason and ignores later ones. It returns false so that a caller can refuse
    // and explain in one statement.
    bool fail(const QString& why)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 at %2").arg(why).arg(i_);
        return false;
    }
    bool expect(QChar c)
    {
        return take(c) || fail(QStringLiteral("'%1' expected").arg(c));
    }

    QString key()
    {
        const qsizetype start = i_;
        while (!atEnd() && isKeyChar(t_[i_]))
            ++i_;
        // Empty when no key character stands at the cursor; both callers refuse that.
        return t_.mid(start, i_ - start).toString();
    }

    // "{key : value, ...}": the request itself and the banking block.
    bool block(QJsonObject& out, QStringList* keys)
    {
        if (!expect(u'{'))
            return false;
        skipSpace();
        // An empty block is accepted here, before the loop. After a comma another key must follow,
        // so {type : 1,} is refused with "key expected".
        if (take(u'}'))
            return true;
        for (;;) {
            skipSpace();
            QString name;
            // A quoted key may hold blanks and punctuation that would end a bare one.
            if (peek() == u'\'') {
                QJsonValue quotedKey;
                if (!quoted(quotedKey))
                    return false;
                name = quotedKey.toString();
            } else {
                name = key();
            }
            if (name.isEmpty())
                return fail(QStringLiteral("key expected"));
            skipSpace();
            if (!expect(u':'))
                return false;
            skipSpace();
            QJsonValue v;
            if (!value(v))
                return false;
            // Tested after the value was read, so the reported position lies behind the second
            // value, not at the repeated key.
            if (out.contains(name))
                return fail(QStringLiteral("key %1 given twice").arg(name));
            out.insert(name, v);
            // The nested banking block passes null, which keeps its keys out of the request's own
            // list.
            if (keys)
                keys->append(name);
            skipSpace();
            if (take(u','))
                continue;
            if (take(u'}'))
                return true;
            return fail(QStringLiteral("',' or '}' expected"));
        }
    }

    bool value(QJsonValue& out)
    {
        const QChar c = peek();
        if (c == u'\'')
            return quoted(out);
        if (c == u'"')
            return bankingBlock(out);
        // Filters and JSON open with the same brace, so the choice needs a look past it that
        // leaves the cursor where it is.
        if (c == u'{')
            return jsonAhead() ? json(out) : filterBlock(out);
        // An unquoted value cannot hold a comma or a closing brace: in {Value2: 2500, Currency: 1}
        // the first one ends at the comma as 2500.
        return bare(out, u"},");
    }

    // A single-quoted text with our escaping rule.
    bool quoted(QJsonValue& out)
    {
        // Skips the opening quote, which the caller has already seen.
        ++i_;
        QString text;
        while (!atEnd()) {
            const QChar c = t_[i_++];
            if (c == u'\'') {
                out = text;
                return true;
            }
            if (c != u'\\') {
                text.append(c);
                continue;
            }
            const QChar e = peek();
            // The cursor passes the escaped character before it is judged; the unknown case steps
            // back so that the error gives that character's position.
            ++i_;
            if (e == u'\\' || e == u'\'')
                text.append(e);
            else if (e == u'n')
                text.append(u'\n');
            else if (e == u'r')
                text.append(u'\r');
            else if (e == u't')
                text.append(u'\t');
            else
                return --i_, fail(QStringLiteral("unknown escape \\%1").arg(e));
        }
        return fail(QStringLiteral("unterminated quoted text"));
    }

    // Up to the first of the stop characters, blanks trimmed.
    bool bare(QJsonValue& out, QStringView stops)
    {
        const qsizetype start = i_;
        // The stop character stays unread, since the caller decides whether it separates or ends.
        while (!atEnd() && !stops.contains(t_[i_]))
            ++i_;
        const QString raw = t_.mid(start, i_ - start).trimmed().toString();
        // Blanks alone are no value: {type : , Str1 : 'x'} is refused here.
        if (raw.isEmpty())
            return fail(QStringLiteral("value expected"));
        out = scalar(raw);
        return true;
    }

    // The banking details: a double-quoted text (a backslash before a
    // backslash or a double quote) that holds a blank and a block.
    bool bankingBlock(QJsonValue& out)
    {
        const qsizetype start = i_++;
        QString text;
        for (;;) {
            // The cursor goes back first, so the error points at the opening quote and not at the
            // end of the text.
            if (atEnd())
                return i_ = start, fail(QStringLiteral("unterminated banking details"));
            const QChar c = t_[i_++];
            if (c == u'"')
                break;
            if (c == u'\\') {
                const QChar e = peek();
                // This takes off the outer layer of escaping and no more. Two backslashes before a
                // single quote reach the inner Reader as one, which then escapes the quote there.
                if (e != u'"' && e != u'\\')
                    return fail(QStringLiteral("unknown escape \\%1 in banking details").arg(e));
                ++i_;
                text.append(e);
                continue;
            }
            text.append(c);
        }
        Reader inner(text);
        inner.skipSpace();
        QJsonObject details;
        // The inner error carries a position in the unescaped text, and fail() adds one in the
        // request, so the message ends with two positions.
        if (!inner.block(details, nullptr))
            return fail(QStringLiteral("banking details: %1").arg(inner.error()));
        inner.skipSpace();
        if (!inner.atEnd())
            return fail(QStringLiteral("text after the banking details"));
        out = details;
        return true;
    }

    // A JSON object starts with a quoted key or is empty; a filter block
    // starts with a bare key.
    bool jsonAhead() const
    {
        qsizetype j = i_ + 1;
        while (j < t_.size() && t_[j].isSpace())
            ++j;
        return j < t_.size() && (t_[j] == u'"' || t_[j] == u'}');
    }

    bool json(QJsonValue& out)
    {
        // Finds the end of the object by counting brackets and leaves the real reading to
        // QJsonDocument. Brackets inside strings do not count, so {"a": "}"} ends at its last
        // brace.
        const qsizetype start = i_;
        int depth = 0;
        bool inString = false;
        for (; !atEnd(); ++i_) {
            const QChar c = t_[i_];
            if (inString) {
                // Steps over the escaped character, so that an escaped quote does not end the
                // string.
                if (c == u'\\')
                    ++i_;
                else if (c == u'"')
                    inString = false;
            } else if (c == u'"') {
                inString = true;
            } else if (c == u'{' || c == u'[') {
                // Braces and square brackets share one count. A mismatch such as {"a": [}} still
                // reaches zero and is then refused by fromJson().
                ++depth;
            } else if ((c == u'}' || c == u']') && --depth == 0) {
                ++i_;
                QJsonParseError error;
                const auto doc = QJsonDocument::fromJson(t_.mid(start, i_ - start).toUtf8(), &error);
                if (!doc.isObject())
                    return i_ = start, fail(QStringLiteral("JSON object unreadable: %1").arg(error.errorString()));
                out = doc.object();
                return true;
            }
        }
        return fail(QStringLiteral("unterminated JSON object"));
    }

    // "{Key: value, Key: [\"a\", 1], ...}": each value written as its
    // plain description, lists and dictionaries in their quoted form.
    bool filterBlock(QJsonValue& out)
    {
        ++i_;
        QJsonObject entries;
        skipSpace();
        if (take(u'}'))
            return out = entries, true;
        for (;;) {
            skipSpace();
            const QString name = key();
            if (name.isEmpty())
                return fail(QStringLiteral("filter key expected"));
            skipSpace();
            if (!expect(u':'))
                return false;
            skipSpace();
            QJsonValue v;
            // The first character chooses the form. A value that starts with a double quote counts
            // as unquoted text here and keeps its quotes; described() strips them inside lists.
            if (peek() == u'[') {
                if (!described(v))
                    return false;
            } else if (peek() == u'\'') {
                if (!quoted(v))
                    return false;
            } else if (!filterText(v)) {
                return false;
            }
            // A key given twice is not refused as in block(): the later value replaces the earlier
            // one.
            entries.insert(name, v);
            skipSpace();
            if (take(u','))
                continue;
            if (take(u'}'))
                return out = entries, true;
            return fail(QStringLiteral("',' or '}' expected in filters"));
        }
    }

    // An unquoted filter text ends at the closing brace or at a comma that
    // starts the next "Key:" entry, so texts may hold commas.
    bool filterText(QJsonValue& out)
    {
        static const QRegularExpression nextEntry(QStringLiteral("^,\\s*\\w+\\s*:"));
        const qsizetype start = i_;
        while (!atEnd()) {
            const QChar c = t_[i_];
            if (c == u'}')
                break;
            // In {City: Rome, Italy, Level: 2} the first comma does not match, as no colon follows
            // Italy, but the second does, so City is "Rome, Italy".
            if (c == u',' && nextEntry.match(t_.mid(i_)).hasMatch())
                break;
            ++i_;
        }
        const QString raw = t_.mid(start, i_ - start).trimmed().toString();
        if (raw.isEmpty())
            return fail(QStringLiteral("filter value expected"));
        out = scalar(raw);
        return true;
    }

    // The quoted form of a filter value: "text" with backslash escapes,
    // numbers, true/false, [a, b] lists and [k: v] dictionaries ([:] empty).
    bool described(QJsonValue& out)
    {
        skipSpace();
        if (peek() == u'"')
            return doubleQuoted(out);
        // A bare item also ends at a closing bracket or a colon, because it may be the last of a
        // list or the key of a dictionary.
        if (!take(u'['))
            return bare(out, u",]:");
        skipSpace();
        if (take(u':')) {
            skipSpace();
            return expect(u']') && (out = QJsonObject(), true);
        }
        if (take(u']'))
            return out = QJsonArray(), true;
        QJsonArray list;
        QJsonObject dict;
        bool isDict = false;
        for (bool first = true;; first = false) {
            QJsonValue item;
            if (!described(item))
                return false;
            skipSpace();
            // The first item settles the kind for the whole bracket. ["a": 1, "b"] is therefore
            // refused, since a colon is expected after "b".
            if (first)
                isDict = peek() == u':';
            if (isDict) {
                if (!expect(u':'))
                    return false;
                QJsonValue v;
                if (!described(v))
                    return false;
                // JSON keys are strings, so a key read as a number or boolean is converted: [1:
                // true] gives the key "1".
                dict.insert(item.isString() ? item.toString() : item.toVariant().toString(), v);
            } else {
                list.append(item);
            }
            skipSpace();
            if (take(u','))
                continue;
            if (take(u']'))
                break;
            return fail(QStringLiteral("',' or ']' expected"));
        }
        out = isDict ? QJsonValue(dict) : QJsonValue(list);
        return true;
    }

    bool doubleQuoted(QJsonValue& out)
    {
        // The same walk as in quoted(), but ended by a double quote and with two more escapes, the
        // double quote and \0.
        ++i_;
        QString text;
        while (!atEnd()) {
            const QChar c = t_[i_++];
            if (c == u'"')
                return out = text, true;
            if (c != u'\\') {
                text.append(c);
                continue;
            }
            const QChar e = peek();
            ++i_;
            if (e == u'"' || e == u'\'' || e == u'\\')
                text.append(e);
            else if (e == u'0')
                text.append(QChar(0));
            else if (e == u'n')
                text.append(u'\n');
            else if (e == u'r')
                text.append(u'\r');
            else if (e == u't')
                text.append(u'\t');
            else
                return --i_, fail(QStringLiteral("unknown escape \\%1").arg(e));
        }
        return fail(QStringLiteral("unterminated double-quoted text"));
    }

    QStringView t_;
    qsizetype i_ = 0;
    QString error_;
};

} // namespace

qint64 RequestTextParser::Result::type() const
{
    const QJsonValue t = fields.value(QStringLiteral("type"));
    // A fraction falls back to -1, so {type : 1.5} has no code; nor has {type : '1'}, whose value
    // is a string.
    return t.isDouble() ? t.toInteger(-1) : -1;
}

RequestTextParser::Result RequestTextParser::parse(QStringView text)
{
    Result result;
    Reader reader(text);
    result.ok = reader.request(result.fields, result.keys);
    if (!result.ok) {
        result.error = reader.error();
        result.fields = {};
        result.keys.clear();
    }
    return result;
}

} // namespace tessaly::testing

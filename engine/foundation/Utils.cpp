#include "engine/foundation/Utils.h"

#include <QRegularExpression>

namespace tessaly {

namespace {

bool matchesWhole(const QRegularExpression& expression, const QString& text)
{
    return expression.match(text).hasMatch();
}

} // namespace

bool Utils::validateEmail(const QString& text)
{
    static const QRegularExpression email(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,6})")));
    return matchesWhole(email, text);
}

bool Utils::validateUsername(const QString& text)
{
    // \w with Unicode properties: letters of every script, digits, underscore.
    static const QRegularExpression username(QRegularExpression::anchoredPattern(QStringLiteral(R"([0-9\w]{3,20})")),
                                             QRegularExpression::UseUnicodePropertiesOption);
    return matchesWhole(username, text);
}

bool Utils::validatePassword(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Horizontal white space only: space, tab and the other blanks.
    for (const QChar c : text) {
        if (c == u'\t' || c.category() == QChar::Separator_Space)
            return false;
    }
    return true;
}

} // namespace tessaly

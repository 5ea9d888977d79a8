/*
 * Checks typed text against a date format character by character, then checks a full-length text
 * as a calendar date.
 */
#include "app/account/DateFormatValidator.h"

#include <QDate>

namespace varnel {

DateFormatValidator::DateFormatValidator(const QString& format, QObject* parent) : QValidator(parent), format_(format)
{
}

QValidator::State DateFormatValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    if (input.size() > format_.size())
        return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar wanted = format_.at(i);
        const bool digit = wanted == u'y' || wanted == u'M' || wanted == u'd';
        if (digit ? !(input.at(i) >= u'0' && input.at(i) <= u'9') : input.at(i) != wanted)
            return Invalid;
    }
    if (input.size() == format_.size() && QDate::fromString(input, format_).isValid())
        return Acceptable;
    // "1990-1" lands here as a date in progress, and so does "1990-02-30", which has the full
    // length but names no real day.
    return Intermediate;
}

} // namespace varnel

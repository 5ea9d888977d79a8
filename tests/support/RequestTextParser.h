#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tessaly::testing {

// Reads the client's request texts the way the poker server does. They look
// like object literals but are not JSON:
//   {type : 1, Str1 : 'bob', Str2 : 'pw'}
//   {type : 5, MemberProfile : {<pretty-printed JSON>}}
//   {type : 100, Currency: '1', Filters:  {TableType: 0, Speeds: ["1", "2"]} }
//   {type : 322, Str2: 'bank', Value2: 2500, Currency: 1, Str1: " {iban: 'AB12', code: 123}" }
// Keys are bare words; values are integers, true/false, single-quoted texts
// (backslash before \ and ', and \n \r \t for line breaks and tabs), bare
// words, a JSON object, a filter block or a banking block. Spacing around
// ':' and ',' is free, as the client's texts vary it.
class RequestTextParser {
public:
    struct Result {
        bool ok = false;
        // Why the text was refused, with the character position.
        QString error;
        // Integers become JSON integers, true/false booleans, quoted and bare
        // texts strings, the profile, filter and banking blocks objects.
        QJsonObject fields;
        // The keys in the order of the text.
        QStringList keys;

        // The request code under "type", or -1 when there is none.
        qint64 type() const;
    };

    static Result parse(QStringView text);
};

} // namespace tessaly::testing

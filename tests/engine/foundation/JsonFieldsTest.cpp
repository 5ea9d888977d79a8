// Reading many keys in one pass gives what a lookup per key gives.
#include "engine/foundation/JsonFields.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

const JsonFields::Keys& keys()
{
    static const JsonFields::Keys list{"Id", "IdSkin", "options", "Name", "name", "Z9_", "a", "Blind"};
    return list;
}
const char* const names[] = {"Id", "IdSkin", "options", "Name", "name", "Z9_", "a", "Blind"};

TEST(JsonFields, EveryKeyReadsAsItsOwnLookup)
{
    const char* const texts[] = {
        R"({})",
        R"({"Id": 7, "IdSkin": 12, "options": 3, "Name": "Paris", "name": "low", "Z9_": true, "a": [1], "Blind": {"x": 1}})",
        // Only some keys, others the list does not know, keys that start
        // like the wanted ones, letters beyond ASCII.
        R"({"I": 1, "Ida": 2, "IdSkin": "12", "Zz": 0, "\u00e9t\u00e9": "summer", "\ud83c\udca1": 5, "options": null})",
        // The same key twice: the last one counts, as for the lookup.
        R"({"Id": 1, "Id": 2})",
        R"([1, 2, 3])",
    };
    for (const char* text : texts) {
        const JsonReader value = *JsonReader::parse(QByteArray(text));
        const JsonFields fields(keys(), value);
        for (int position = 0; position < int(std::size(names)); ++position) {
            const QString key = QString::fromUtf8(names[position]);
            // Missing is missing, whether told as null or as undefined.
            const JsonReader expected = value[key];
            EXPECT_EQ(fields[position].isNull(), expected.isNull()) << text << " key " << names[position];
            if (!expected.isNull())
                EXPECT_EQ(fields[position].raw(), expected.raw()) << text << " key " << names[position];
        }
    }
}

// Names alike in length, first, middle and last letter share their place in
// the table the keys are kept in: each must still find its own value.
TEST(JsonFields, NamesThatLookAlikeKeepTheirOwnValues)
{
    static const JsonFields::Keys alike{"Ka0a", "Kb0a", "Kc0a", "Kd0a", "Ke0a", "Kf0a", "Kg0a", "Kh0a", "Ki0a", "Kj0a",
                                        "Kk0a", "Kl0a", "Km0a", "Kn0a", "Ko0a", "Kp0a", "Kq0a", "Kr0a", "Ks0a", "Kt0a"};
    const JsonReader value = *JsonReader::parse(R"({"Kc0a": 3, "Kt0a": 20, "Kz0a": 99, "Ka0a": 1, "K": 0})");
    const JsonFields fields(alike, value);
    EXPECT_EQ(alike.positionOf(u"Kt0a"), 19);
    EXPECT_EQ(alike.positionOf(u"Kz0a"), -1);
    EXPECT_EQ(alike.positionOf(u""), -1);
    EXPECT_EQ(fields[0].toInt(), 1);
    EXPECT_EQ(fields[2].toInt(), 3);
    EXPECT_EQ(fields[19].toInt(), 20);
    for (int position : {1, 3, 18}) {
        EXPECT_FALSE(fields.has(position)) << position;
        EXPECT_TRUE(fields[position].isNull()) << position;
    }
    EXPECT_TRUE(fields.has(19));
}

TEST(JsonFields, AValueThatIsNoObjectHasNoKeys)
{
    const JsonFields fields(keys(), JsonReader(QJsonValue(QStringLiteral("Id"))));
    EXPECT_TRUE(fields[0].isNull());
    EXPECT_TRUE(fields[99].isNull());
}

} // namespace
} // namespace tessaly

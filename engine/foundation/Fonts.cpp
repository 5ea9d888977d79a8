#include "engine/foundation/Fonts.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

namespace {

const QString kRegularFamily = QStringLiteral("Arial");

// The screens' sizes are design points: logical pixels, as the layouts around
// the texts are. A type point is 1/72 inch and a logical pixel 1/96, so the
// same number as a type point would draw every text a third larger than the
// box made for it.
constexpr qreal kTypePointsPerDesignPoint = 72.0 / 96.0;

QStringList fontFilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

} // namespace

Fonts::Fonts(Engine& engine)
{
    // Fonts can only be registered once the GUI is up; without it (a
    // command-line tool) the system's fonts serve.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QStringList files = fontFilesUnder(QStringLiteral(":/fonts"));
    if (!engine.resources().overrideDir().isEmpty())
        files += fontFilesUnder(QDir(engine.resources().overrideDir()).filePath(QStringLiteral("fonts")));
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            debugPrintPretty(this, QStringLiteral("could not load the font file %1").arg(file));
            continue;
        }
        registeredFamilies_ += QFontDatabase::applicationFontFamilies(id);
    }
}

namespace {

// The font a family name resolves to, looked up once per engine: asking the
// font database goes through fontconfig, far too slow for every label drawn.
const QFont& resolvedFamily(const QString& family)
{
    static const Engine* cachedFor = nullptr;
    static QHash<QString, QFont> resolved;
    Engine& engine = Engine::current();
    engine.service<Fonts>(); // the bundled files first
    if (cachedFor != &engine) {
        cachedFor = &engine;
        resolved.clear();
    }
    auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    QFont font;
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font = QFont(family);
    } else {
        // The system font may be a generic alias ("Sans Serif"); name the
        // family it resolves to, so the choice is the same everywhere.
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(QFontInfo(font).family());
    }
    return *resolved.insert(family, font);
}

} // namespace

QFont Fonts::sized(const QString& family, qreal pointSize)
{
    QFont font = resolvedFamily(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize * kTypePointsPerDesignPoint);
    return font;
}

QFont Fonts::customFont(qreal pointSize) { return sized(kRegularFamily, pointSize); }

QFont Fonts::customBoldFont(qreal pointSize)
{
    QFont font = sized(Skin::shared().config().fontBoldName, pointSize);
    font.setBold(true);
    return font;
}

void Fonts::replaceFont(QTextDocument& text, const QFont& font)
{
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Collected first: changing a run's format can merge it with its
    // neighbours while the fragments are being walked.
    QList<Run> runs;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontPointSize))
                runs.append({fragment.position(), fragment.length(), format});
        }
    }
    const QStringList families{font.family()};
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    for (Run& run : runs) {
        run.format.setFontFamilies(families);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}

} // namespace tessaly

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
#include <QResource>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

namespace {

const QString kRegularFamily = QStringLiteral("Arial");
// The family compiled into the client: metric-compatible with "Arial", so
// the layouts made for it hold, and drawn the same on every desktop
// whatever fonts the player installed. It is Liberation Sans 2 under a name
// of its own: under its first name a desktop's own Liberation Sans (Debian's
// fonts-liberation is version 1, drawn differently and without the dotted
// circle) took its place.
const QString kBundledFamily = QStringLiteral("Varnel Sans");
// Empty glyphs for the invisible formatting characters (the isolates every
// shown name is wrapped in): without them Qt takes those characters from
// whichever desktop font has them, and that font's height moves the line.
const QString kFormatMarksFamily = QStringLiteral("Varnel Format Marks");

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

// A bundled font is read where the library holds it (stored uncompressed
// for that); a skin folder's from its file.
int registerFontFile(const QString& file)
{
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size()));
    return QFontDatabase::addApplicationFont(file);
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
    // Registered once per process: every engine (a test makes many) would
    // otherwise add the same faces to the font database again.
    static QHash<QString, QStringList> familiesOfFile;
    for (const QString& file : files) {
        auto known = familiesOfFile.constFind(file);
        if (known == familiesOfFile.constEnd()) {
            const int id = registerFontFile(file);
            if (id < 0) {
                debugPrintPretty(this, QStringLiteral("could not load the font file %1").arg(file));
                continue;
            }
            known = familiesOfFile.insert(file, QFontDatabase::applicationFontFamilies(id));
        }
        for (const QString& family : *known) {
            if (!registeredFamilies_.contains(family))
                registeredFamilies_ += family;
        }
    }
    const bool hasFormatMarks = registeredFamilies_.removeAll(kFormatMarksFamily) > 0;
    if (hasFormatMarks) {
        for (const QString& family : std::as_const(registeredFamilies_))
            QFont::insertSubstitution(family, kFormatMarksFamily);
    }
    if (registeredFamilies_.contains(kBundledFamily))
        interfaceFamily_ = kBundledFamily;
    else if (!registeredFamilies_.isEmpty())
        interfaceFamily_ = registeredFamilies_.constFirst();
    if (interfaceFamily_.isEmpty())
        return;
    // Whatever sets no font of its own (menus, fields, message boxes, the
    // pages' text) is drawn in the bundled family too, at the desktop's size.
    QFont applicationFont = QGuiApplication::font();
    applicationFont.setFamilies({interfaceFamily_});
    QGuiApplication::setFont(applicationFont);
}

QString Fonts::familyFor(const QString& family) const
{
    if (!family.isEmpty() && registeredFamilies_.contains(family, Qt::CaseInsensitive)) {
        for (const QString& registered : registeredFamilies_) {
            if (registered.compare(family, Qt::CaseInsensitive) == 0)
                return registered;
        }
    }
    return interfaceFamily_;
}

namespace {

// The font a family name resolves to, looked up once per engine: asking the
// font database goes through fontconfig, far too slow for every label drawn.
const QFont& resolvedFamily(const QString& family)
{
    static const Engine* cachedFor = nullptr;
    static QHash<QString, QFont> resolved;
    Engine& engine = Engine::current();
    const Fonts& fonts = engine.service<Fonts>(); // the bundled files first
    if (cachedFor != &engine) {
        cachedFor = &engine;
        resolved.clear();
    }
    auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    QFont font;
    // Only the families the client brought are used: a name the skin or the
    // code gives ("Arial", a skin's own) that no bundled or skin font file
    // carries is drawn in the bundled family, never in whatever the desktop
    // happens to substitute for it.
    if (const QString bundled = fonts.familyFor(family); !bundled.isEmpty()) {
        font = QFont(bundled);
    } else if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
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

#pragma once

#include <QFont>
#include <QStringList>

class QTextDocument;

namespace tessaly {

class Engine;

// The two fonts of the interface. Font files bundled under "fonts/" (and
// those of an operator's skin folder) are registered when the engine is
// made, and the application's default font takes the bundled family. Every
// family the skin or the code names resolves to a registered one (the
// bundled family when no font file carries it), so the client draws the
// same on every desktop; text in a script the bundled family lacks still
// falls back to the system's fonts glyph by glyph. Without a GUI (a
// command-line tool) nothing is registered and the system's sans-serif
// font serves.
class Fonts {
public:
    explicit Fonts(Engine& engine);

    // The regular interface font ("Arial") at the given size, in the design's
    // points: logical pixels, like every length the screens lay out.
    static QFont customFont(qreal pointSize);
    // The skin's bold font at the given size, in the design's points.
    static QFont customBoldFont(qreal pointSize);

    // Gives every run of the text the family of font, keeping each run's
    // own size, weight and style; runs without font settings stay so.
    static void replaceFont(QTextDocument& text, const QFont& font);

    // The families the registered font files brought in.
    const QStringList& registeredFamilies() const { return registeredFamilies_; }
    // The family all text is drawn in unless a registered file carries the
    // one asked for; empty without a GUI or without font files.
    const QString& interfaceFamily() const { return interfaceFamily_; }
    // The registered family a name resolves to: itself when a registered
    // file carries it, the interface family otherwise.
    QString familyFor(const QString& family) const;

private:
    static QFont sized(const QString& family, qreal pointSize);

    QStringList registeredFamilies_;
    QString interfaceFamily_;
};

} // namespace tessaly

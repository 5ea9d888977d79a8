#pragma once

#include <QFont>
#include <QStringList>

class QTextDocument;

namespace tessaly {

class Engine;

// The two fonts of the interface. Font files bundled under "fonts/" (and
// those of an operator's skin folder) are registered when first needed; a
// family that is not installed falls back to the system's sans-serif font,
// so every caller gets a usable font.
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

private:
    static QFont sized(const QString& family, qreal pointSize);

    QStringList registeredFamilies_;
};

} // namespace tessaly

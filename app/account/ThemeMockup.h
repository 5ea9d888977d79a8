#pragma once

#include <QPixmap>
#include <QString>

namespace varnel {

// A small picture of a whole table theme, drawn from the theme's own room
// background, felt and card back: what the theme page shows for a theme the
// skin ships no mockup picture of, rather than an empty frame.
class ThemeMockup {
public:
    // Square, as the theme page's thumbnails; the pictures it is drawn from
    // are the theme's where the skin has them, the plain ones otherwise.
    static constexpr int side = 160;

    static QPixmap drawn(const QString& theme);
};

} // namespace varnel

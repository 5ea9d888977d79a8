#pragma once

#include <QColor>

namespace tessaly {

class Engine;

// The colours every screen shares: the skin's most used colours, taken from
// the skin when first asked for and fixed from then on, and two fixed ones.
class Colors {
public:
    explicit Colors(Engine& engine);

    static const QColor& adminChatColor() { return instance().adminChatColor_; }
    static const QColor& inactiveText() { return instance().inactiveText_; }
    static const QColor& accentText() { return instance().accentText_; }
    static const QColor& accentGradientFrom() { return instance().accentGradientFrom_; }
    static const QColor& accentGradientTo() { return instance().accentGradientTo_; }
    static const QColor& greyDarkBg() { return instance().greyDarkBg_; }
    static const QColor& greyBgLight() { return instance().greyBgLight_; }
    static const QColor& linesDividers() { return instance().linesDividers_; }
    static const QColor& navigationSolid() { return instance().navigationSolid_; }
    static const QColor& darkTransparentColor() { return instance().darkTransparentColor_; }

private:
    static const Colors& instance();

    QColor adminChatColor_;
    QColor inactiveText_;
    QColor accentText_;
    QColor accentGradientFrom_;
    QColor accentGradientTo_;
    QColor greyDarkBg_;
    QColor greyBgLight_;
    QColor linesDividers_;
    QColor navigationSolid_;
    QColor darkTransparentColor_;
};

} // namespace tessaly

#include "app/table/ColorNotesCell.h"

namespace varnel {

ColorNotesCell::ColorNotesCell(QWidget* parent) : SkinSettingItem(parent)
{
    setOnClick([this] {
        if (auto report = onClick)
            report(colorIndex_);
    });
    setColorIndex(0);
}

void ColorNotesCell::setColorIndex(int index)
{
    colorIndex_ = index;
    // The colours are the server's: plain pictures, no skin variant.
    setItemName(QStringLiteral("note_%1").arg(index + 1));
    setAccessibleName(QStringLiteral("Colour %1").arg(index + 1));
}

void ColorNotesCell::applySelection()
{
    setSelectedSkinSetting(selected_);
    setAccessibleDescription(selected_ ? QStringLiteral("chosen") : QString());
}

} // namespace varnel

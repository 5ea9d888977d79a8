#pragma once

#include "app/controls/HoverView.h"
#include "app/controls/Pressable.h"
#include "engine/foundation/SupportLinkType.h"

#include <QPixmap>

#include <functional>
#include <optional>

namespace varnel {

class AspectFitImage;
class LabelText;

enum class LobbyFeatureType { small, big };

// A hover button of an icon and a caption: the header's tiling and hand
// history buttons and the footer's support links. Its action runs on mouse
// up, after the pressed look ends.
class LobbyFeatureButton : public HoverView, public Pressable {
    Q_OBJECT
public:
    explicit LobbyFeatureButton(QWidget* parent = nullptr);

    AspectFitImage* imageView() const { return imageView_; }
    LabelText* label() const { return label_; }

    LobbyFeatureType type() const { return type_; }
    // Either kind shows its caption in the same font.
    void setType(LobbyFeatureType type);

    // The icon takes the caption's colour.
    void configure(const QString& title, const std::optional<QPixmap>& image, const QColor& color,
                   std::function<void()> action);
    // A support link's caption, colour and own icon.
    void configure(tessaly::SupportLinkType supportLink, std::function<void()> action);

    bool hasAction() const { return bool(action_); }
    void press() override;
    // A support link opens a page or a mail: a link, as a screen reader says it.
    QAccessible::Role pressableRole() const override { return isLink_ ? QAccessible::Link : QAccessible::Button; }
    // The width that shows the icon and the whole caption at that height.
    int widthFor(int height) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    AspectFitImage* imageView_;
    LabelText* label_;
    std::function<void()> action_;
    LobbyFeatureType type_ = LobbyFeatureType::small;
    bool isLink_ = false;
};

} // namespace varnel

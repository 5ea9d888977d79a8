#pragma once

#include <QAccessible>

#include <optional>

class QKeyEvent;
class QWidget;

namespace varnel {

// A view that acts on a click without being a QAbstractButton (a lobby tab,
// a header or footer link). A screen reader is told what it is, a button, a
// tab or a link, and can press it as the pointer and the keyboard do;
// without this it reads as a nameless piece of layout.
class Pressable {
public:
    virtual ~Pressable() = default;

    // What a click, Space or Enter does.
    virtual void press() = 0;
    virtual QAccessible::Role pressableRole() const { return QAccessible::Button; }
    // A tab's selected look, told as checked; nothing for a plain button.
    virtual std::optional<bool> pressableChecked() const { return std::nullopt; }

    // Space, Return and Enter press a focused view, as they do a button.
    static bool isPressKey(const QKeyEvent* event);

protected:
    // Each constructor calls it: the accessible interface comes from a
    // factory installed once.
    static void describeToScreenReaders();
};

} // namespace varnel

// libvarnel-paint-counter: what scripts/bench-screens counts of the client's
// painting, loaded into the client with LD_PRELOAD so that any build of it is
// counted the same way, the client of a commit before this library too.
//
// Time on a shared machine moves with the load; what is painted does not. It
// counts, for the widgets of the windows whose title holds
// VARNEL_PAINT_COUNT_WINDOWS (every window when unset), the paint events and
// the device pixels they cover, by widget class (the C++ class, as a class
// without a meta-object of its own would read as its Qt base), and the
// frames: the passes in which a window painted anything. On SIGUSR2 it
// writes what it counted so far to the file VARNEL_PAINT_COUNTS names
// (written whole, then renamed into place):
//   seq N                        the dumps written, this one included
//   frames F                     frames of the counted windows
//   windows W                    counted windows that painted
//   paint CLASS EVENTS PIXELS    per widget class
//   other EVENTS PIXELS          the windows not counted, together
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakePipe[2] = {-1, -1};

void askedForDump(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakePipe[1], &byte, 1);
}

struct Painted {
    qint64 events = 0;
    qint64 pixels = 0;
};

class PaintCounter final : public QObject {
public:
    PaintCounter()
        : prefix_(qEnvironmentVariable("VARNEL_PAINT_COUNT_WINDOWS"))
        , path_(qEnvironmentVariable("VARNEL_PAINT_COUNTS"))
    {
    }

    // A signal before the event loop runs waits in the pipe.
    static void catchSignal()
    {
        if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = askedForDump;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR2, &action, nullptr);
    }

    void listen()
    {
        if (wakePipe[0] < 0)
            return;
        auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[64];
            while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
            }
            dump();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched->isWidgetType())
                count(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
            break;
        // What starts another pass of the event loop: a window painting
        // again after one of these paints another frame.
        case QEvent::Timer:
        case QEvent::ZeroTimerEvent:
        case QEvent::SockAct:
        case QEvent::MetaCall:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Expose:
            lastPainted_ = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void count(QWidget* widget, const QRegion& region)
    {
        QWidget* window = widget->window();
        qint64 area = 0;
        for (const QRect& rect : region)
            area += qint64(rect.width()) * rect.height();
        const qreal ratio = widget->devicePixelRatioF();
        const auto pixels = qint64(area * ratio * ratio);
        // Titles carry the marks that isolate a server's text: the prefix is
        // looked for anywhere.
        if (!prefix_.isEmpty() && !window->windowTitle().contains(prefix_)) {
            other_.events += 1;
            other_.pixels += pixels;
            return;
        }
        QByteArray name = className(widget);
        // A bare QWidget is a container or a scroll area's viewport: the
        // class it serves says which.
        if (name == "QWidget" && widget->parentWidget())
            name += "/" + className(widget->parentWidget());
        Painted& painted = byClass_[name];
        painted.events += 1;
        painted.pixels += pixels;
        windows_.insert(window);
        if (lastPainted_ != window) {
            lastPainted_ = window;
            ++frames_;
        }
    }

    // Every class of the client's widgets that has no meta-object of its own
    // would count as the Qt class under it ("QWidget").
    QByteArray className(const QWidget* widget)
    {
        const std::type_info& type = typeid(*widget);
        auto known = classNames_.constFind(&type);
        if (known != classNames_.cend())
            return *known;
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        QByteArray name = status == 0 && demangled ? QByteArray(demangled) : QByteArray(type.name());
        std::free(demangled);
        // Names end up in a line split on blanks.
        name.replace(' ', "");
        classNames_.insert(&type, name);
        return name;
    }

    void dump()
    {
        if (path_.isEmpty())
            return;
        ++dumps_;
        QByteArray text = "seq " + QByteArray::number(dumps_) + "\nframes " + QByteArray::number(frames_)
                          + "\nwindows " + QByteArray::number(windows_.size()) + '\n';
        for (auto it = byClass_.cbegin(); it != byClass_.cend(); ++it)
            text += "paint " + it.key() + ' ' + QByteArray::number(it->events) + ' ' + QByteArray::number(it->pixels)
                    + '\n';
        text += "other " + QByteArray::number(other_.events) + ' ' + QByteArray::number(other_.pixels) + '\n';
        QFile out(path_ + QStringLiteral(".part"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
            return;
        out.close();
        QFile::remove(path_);
        out.rename(path_);
    }

    QString prefix_;
    QString path_;
    QMap<QByteArray, Painted> byClass_;
    QHash<const std::type_info*, QByteArray> classNames_;
    Painted other_;
    QSet<const QWidget*> windows_;
    const QWidget* lastPainted_ = nullptr;
    qint64 frames_ = 0;
    qint64 dumps_ = 0;
};

// The application object is made in the client's main; Qt calls this from
// its constructor, so every paint of every window is seen.
void install()
{
    static PaintCounter* counter = nullptr;
    if (counter)
        return;
    counter = new PaintCounter;
    PaintCounter::catchSignal();
    QCoreApplication::instance()->installEventFilter(counter);
    // Once the event loop runs.
    QMetaObject::invokeMethod(counter, [] { counter->listen(); }, Qt::QueuedConnection);
}

const bool registered = [] {
    qAddPreRoutine(install);
    return true;
}();

} // namespace

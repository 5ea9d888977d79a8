#pragma once

// What a screen reader is told while the recorder lives: Qt's accessibility
// updates, caught where the platform's bridge would take them. Only the
// painted items' events are kept (they have no QObject of their own); the
// widgets' own are Qt's.
//
// Qt tells anything only while its bridge to the accessibility bus is up:
// never on the offscreen platform, and on X only once the bus runs. A test
// that listens starts with VARNEL_ON_THE_ACCESSIBILITY_BUS(): the test runs
// again in a process of its own on the X display with the bridge on, and
// its result there is its result; it skips, saying why, only where the
// session has no X display or no accessibility bus (scripts/with-session
// gives both, as CI runs it).
#include "tests/support/TextPrinting.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QLockFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel::testing {

inline constexpr const char* onTheBusVariable = "VARNEL_ON_THE_ACCESSIBILITY_BUS";

// Where the running test goes on: here (the process on the bus, the bridge
// up), nowhere (the session lacks what it needs: why says what), or it has
// run elsewhere (its process on the bus ran it; its result is reported).
enum class BusRun { here, nowhere, elsewhere };

inline BusRun runOnTheAccessibilityBus(QString& why)
{
    if (qEnvironmentVariableIsSet(onTheBusVariable)) {
        // Qt's bridge comes up once its connection to the bus is made.
        EXPECT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 15000)) << "Qt's bridge never came up";
        return BusRun::here;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        why = QStringLiteral("no X display: run under scripts/with-session");
        return BusRun::nowhere;
    }
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        why = QStringLiteral("no session bus: run under scripts/with-session");
        return BusRun::nowhere;
    }
    // Started on demand: Qt only finds a bus that runs already.
    const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid() || address.value().isEmpty()) {
        why = QStringLiteral("no accessibility bus on the session bus (at-spi2-core): ") + address.error().message();
        return BusRun::nowhere;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One test on the bus at a time: two clients' bridges on one bus under a
    // parallel run lose each other's events. The lock is the bus's own: runs
    // in sessions of their own (each its own bus) do not queue for each other.
    const QByteArray bus = QCryptographicHash::hash(address.value().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QLockFile busy(QDir::temp().filePath(QStringLiteral("varnel-accessibility-bus-%1.lock").arg(QString::fromLatin1(bus))));
    busy.setStaleLockTime(0);
    EXPECT_TRUE(busy.lock()) << "the bus's lock";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(onTheBusVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                            QString::fromLatin1(test->name()))});
    EXPECT_TRUE(child.waitForStarted(10000));
    // As long as the longest suite's own bound allows: a whole evening on the
    // bus under the sanitizers on a loaded machine reads for minutes.
    EXPECT_TRUE(child.waitForFinished(380000)) << "the process on the bus did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    return BusRun::elsewhere;
}

} // namespace varnel::testing

// The rest of the test runs on the accessibility bus (see above).
#define VARNEL_ON_THE_ACCESSIBILITY_BUS()                                                          \
    do {                                                                                           \
        QString varnelWhy;                                                                         \
        switch (::varnel::testing::runOnTheAccessibilityBus(varnelWhy)) {                          \
        case ::varnel::testing::BusRun::here: break;                                               \
        case ::varnel::testing::BusRun::nowhere: GTEST_SKIP() << varnelWhy.toStdString(); break;   \
        case ::varnel::testing::BusRun::elsewhere: return;                                         \
        }                                                                                          \
    } while (false)

namespace varnel::testing {

class ReaderEvents {
public:
    struct Heard {
        QAccessible::Event type;
        // The item's name when the event was sent.
        QString name;
        // For StateChanged: which states changed.
        QAccessible::State changed;
        QAccessible::Role role = QAccessible::NoRole;
        // Whether the item was hidden from sight when the event came.
        bool invisible = false;
        // The widget or object told of, for the widgets' own events; none
        // for a painted item's.
        const QObject* object = nullptr;
        // The item as a reader knows it, across events.
        QAccessible::Id id = 0;
    };

    // Painted items' events only, or the widgets' too (a text field's
    // focus).
    explicit ReaderEvents(bool widgetsToo = false) : widgetsToo_(widgetsToo)
    {
        current() = this;
        QAccessible::installUpdateHandler(&ReaderEvents::hear);
    }
    ~ReaderEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        current() = nullptr;
    }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    // The names heard with that event, in order.
    QStringList names(QAccessible::Event type) const
    {
        QStringList out;
        for (const Heard& event : heard)
            if (event.type == type)
                out << event.name;
        return out;
    }
    // Every event as "Type: name", in order, for a readable failure.
    QStringList all() const
    {
        QStringList out;
        for (const Heard& event : heard)
            out << typeName(event.type) + QStringLiteral(": ") + event.name;
        return out;
    }
    void clear() { heard.clear(); }
    // What a reader speaks as it shows: the notifications' words, in order.
    QStringList spoken() const
    {
        QStringList out;
        for (const Heard& event : heard)
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                out << event.name;
        return out;
    }

    static QString typeName(QAccessible::Event type)
    {
        switch (type) {
        case QAccessible::NameChanged: return QStringLiteral("NameChanged");
        case QAccessible::ObjectShow: return QStringLiteral("ObjectShow");
        case QAccessible::ObjectHide: return QStringLiteral("ObjectHide");
        case QAccessible::ObjectCreated: return QStringLiteral("ObjectCreated");
        case QAccessible::ObjectDestroyed: return QStringLiteral("ObjectDestroyed");
        case QAccessible::StateChanged: return QStringLiteral("StateChanged");
        case QAccessible::Focus: return QStringLiteral("Focus");
        case QAccessible::VisibleDataChanged: return QStringLiteral("VisibleDataChanged");
        case QAccessible::TableModelChanged: return QStringLiteral("TableModelChanged");
        case QAccessible::Selection: return QStringLiteral("Selection");
        case QAccessible::ValueChanged: return QStringLiteral("ValueChanged");
        default: return QString::number(int(type), 16);
        }
    }

    QList<Heard> heard;

private:
    bool widgetsToo_ = false;

    static ReaderEvents*& current()
    {
        static ReaderEvents* recorder = nullptr;
        return recorder;
    }

    static void hear(QAccessibleEvent* event)
    {
        if (!current() || (event->object() && !current()->widgetsToo_))
            return;
        QAccessibleInterface* item = event->accessibleInterface();
        Heard heard{event->type(), item ? item->text(QAccessible::Name) : QString(), {},
                    item ? item->role() : QAccessible::NoRole, item && item->state().invisible, event->object()};
        if (item)
            heard.id = QAccessible::uniqueId(item);
        if (event->type() == QAccessible::StateChanged)
            heard.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        current()->heard.append(heard);
    }
};

} // namespace varnel::testing

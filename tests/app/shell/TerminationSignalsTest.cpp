// The handler of the desktop's ending signals, in the process itself: what it
// leaves of errno and of the actions it found.
#include "app/shell/TerminationSignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace varnel::testing {
namespace {

void startersHandler(int) {}

using Handler = void (*)(int);

Handler handlerOf(int signal)
{
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Sets a signal's action for the test and puts back the one before.
class ActionFor {
public:
    ActionFor(int signal, Handler handler) : signal_(signal)
    {
        struct sigaction action = {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signal_, &action, &before_);
    }
    ~ActionFor() { sigaction(signal_, &before_, nullptr); }

private:
    int signal_;
    struct sigaction before_ = {};
};

TEST(TerminationSignalsTest, RulingTheHandlerLeavesErrnoAsTheInterruptedCodeHadIt)
{
    int told = 0;
    {
        TerminationSignals handler([&told](int) { ++told; });
        // Nobody reads the pipe meanwhile: it fills, and the handler's
        // write fails from then on, which sets errno unless it is kept.
        for (int i = 0; i < (1 << 17); ++i) {
            errno = ENOTTY;
            ASSERT_EQ(::raise(SIGTERM), 0);
            ASSERT_EQ(errno, ENOTTY) << "after signal " << i;
        }
        EXPECT_TRUE(QTest::qWaitFor([&told] { return told == 1; }, 5000));
    }
    EXPECT_EQ(told, 1);
}

TEST(TerminationSignalsTest, RulingAnIgnoredSignalStaysIgnoredAndEveryActionFoundComesBack)
{
    struct Case {
        const char* name;
        int signal;
        Handler found;
        bool takenOver;
    };
    const Case cases[] = {
        {"SIGHUP ignored, as nohup starts the client", SIGHUP, SIG_IGN, false},
        {"SIGTERM ignored by the starter", SIGTERM, SIG_IGN, false},
        {"SIGHUP with the default action", SIGHUP, SIG_DFL, true},
        {"SIGTERM with a handler of the starter's", SIGTERM, &startersHandler, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActionFor given(c.signal, c.found);
        int told = 0;
        {
            TerminationSignals handler([&told](int) { ++told; });
            EXPECT_EQ(handlerOf(c.signal) != c.found, c.takenOver);
            if (c.found == SIG_IGN) {
                ASSERT_EQ(::raise(c.signal), 0);
                QTest::qWait(20);
                EXPECT_EQ(told, 0);
            }
        }
        EXPECT_EQ(handlerOf(c.signal), c.found);
    }
}

} // namespace
} // namespace varnel::testing

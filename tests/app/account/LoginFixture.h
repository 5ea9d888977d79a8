#pragma once

#include "app/account/LoginViewController.h"
#include "app/account/TermsPage.h"
#include "app/shell/PokerRootController.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScriptedServerScenario.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QWidget>

#include <vector>

namespace varnel::testing {

// A terms page that records the loads and the calls of the page's
// functions, each written as the call it stands for.
class RecordingTermsPage : public TermsPage {
public:
    explicit RecordingTermsPage(QWidget* parent) : widget_(new QWidget(parent)) {}
    QWidget* widget() override { return widget_; }
    void load(const QUrl& url) override { loads.push_back(url); }
    void addUrl(const QString& url) override { record(QStringLiteral("addUrl"), url); }
    void updateColor(const QString& color) override { record(QStringLiteral("updateColor"), color); }
    void updateFontSize(const QString& size) override { record(QStringLiteral("updateFontSize"), size); }

    std::vector<QUrl> loads;
    std::vector<QString> calls;

private:
    void record(const QString& function, const QString& argument)
    {
        calls.push_back(function + QStringLiteral("(\"") + argument + QStringLiteral("\")"));
    }

    QWidget* widget_;
};

// The application against the demo scenario of scripts/run, with terms
// pages that only record and a keychain in memory.
class LoginFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        installTermsRecorder();
        server.stop();
        QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QJsonParseError parsed;
        QJsonObject scenario = QJsonDocument::fromJson(file.readAll(), &parsed).object();
        ASSERT_EQ(parsed.error, QJsonParseError::NoError) << parsed.errorString().toStdString();
        adjustDemo(scenario);
        QString error;
        auto demo = tessaly::testing::ScriptedServerScenario::fromJson(QJsonDocument(scenario).toJson(), &error);
        ASSERT_TRUE(demo) << error.toStdString();
        ASSERT_NE(server.start(std::move(*demo)), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
    }

    // A suite that needs the server to leave out some of the demo's data
    // takes it out here, before the server starts.
    virtual void adjustDemo(QJsonObject& scenario) { Q_UNUSED(scenario); }

    void installTermsRecorder()
    {
        TermsPage::setFactory([this](QWidget* parent) {
            auto page = std::make_unique<RecordingTermsPage>(parent);
            lastTermsPage = page.get();
            return page;
        });
    }

    // Launches and waits for the check-in's answer.
    void launchAndCheckIn()
    {
        launch();
        clock().advance(500);
        clock().advance(tessaly::ReachabilityManager::settleDelayMs);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn; }, 5000));
    }

    LoginViewController* loginScreen() const
    {
        return qobject_cast<LoginViewController*>(delegate->mainWindow()->contentController());
    }

    bool waitForRootController() const
    {
        return QTest::qWaitFor(
            [this] { return delegate->mainWindow()->contentController() == static_cast<BaseController*>(delegate->rootController()); }, 5000);
    }

    RecordingTermsPage* lastTermsPage = nullptr;
};

} // namespace varnel::testing

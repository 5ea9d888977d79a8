#pragma once

#include "app/controls/ItemCanvas.h"
#include "app/table/TableRequests.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/AllSent.h"

#include <QJsonObject>
#include <QList>
#include <QTest>
#include <QWidget>

#include <memory>
#include <type_traits>

namespace varnel::testing {

// The engine on a manual clock with the user 7 logged in and the real
// connection to a scripted server, for the views beside the table: what they
// ask for goes out through requests, as their window's controller sends it,
// and is read back as the server got it.
class TablesideFixture : public tessaly::testing::ConnectedHandFlowFixture {
protected:
    // The fields of every request of the type the server got so far, after
    // waiting for at least count of them.
    QList<QJsonObject> requestsOfType(qint64 type, int count = 1, int timeoutMs = 3000)
    {
        QList<QJsonObject> found;
        (void)QTest::qWaitFor(
            [&] {
                found.clear();
                for (const auto& request : server.receivedRequests())
                    if (request.type() == type)
                        found.append(request.fields);
                return found.size() >= count;
            },
            timeoutMs);
        return found;
    }

    // The same once everything sent so far has arrived, for requests that
    // must not go out.
    QList<QJsonObject> requestsAfterQuietPeriod(qint64 type)
    {
        EXPECT_TRUE(tessaly::testing::allSentArrived(server));
        return requestsOfType(type, 0, 0);
    }

    void enableTableChat(bool enabled)
    {
        tessaly::Setting setting(tessaly::JsonReader(QJsonObject{{"ChatLobbyEnable", enabled}}));
        tessaly::UserManager::shared().setting = setting;
    }

    TableRequests requests;
};

// A view beside the table made anew for each test, with a shown 800x600
// window to open it over; a popup painted by a canvas is made on the canvas
// that fills the window.
template <class View>
class TablesideViewFixture : public TablesideFixture {
protected:
    void SetUp() override
    {
        TablesideFixture::SetUp();
        canvas = new ItemCanvas(&host);
        if constexpr (std::is_constructible_v<View, ItemCanvas&, int>)
            popup = std::make_unique<View>(*canvas, popupLayer);
        else
            popup = std::make_unique<View>();
        if constexpr (requires { requests.watch(*popup); })
            requests.watch(*popup);
        host.resize(800, 600);
        canvas->resize(host.size());
        host.show();
    }

    void TearDown() override
    {
        popup.reset();
        TablesideFixture::TearDown();
    }

    static constexpr int popupLayer = 10;
    QWidget host;
    ItemCanvas* canvas = nullptr;
    std::unique_ptr<View> popup;
};

} // namespace varnel::testing

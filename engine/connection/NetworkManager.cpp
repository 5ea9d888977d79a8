/*
 * Builds each web service call from the base address, a path and optional parameters, sends it,
 * and turns what comes back into one ServerResponse. The four verb methods only choose the method
 * for send; from there the reply's finished signal leads through handleReply and responseTo to
 * complete. An address refused before sending goes straight to complete, so the caller is answered
 * on a later turn in that case too. Although responseTo is const, it has effects outside the
 * object: it may open a popup or clear the saved settings.
 */
#include "engine/connection/NetworkManager.h"

#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace tessaly {

namespace {

Q_LOGGING_CATEGORY(webServiceLog, "tessaly.webservice", QtInfoMsg)

QString describe(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented));
    return value.toVariant().toString();
}

// Parameters as the log shows them: passwords masked.
QString describe(const QMap<QString, QString>& params)
{
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const bool secret = it.key().contains(QLatin1String("password"), Qt::CaseInsensitive);
        pairs << it.key() + QStringLiteral(": ") + (secret ? QStringLiteral("***") : it.value());
    }
    return u'[' + pairs.join(QStringLiteral(", ")) + u']';
}

// Every word with its first letter in upper case and the rest in lower case.
QString capitalised(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        // Only white space starts a new word, so "e-mail ADDRESS" becomes "E-mail Address", with
        // the m after the hyphen in lower case.
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

// An empty array passes, since all_of holds for no elements: an empty list is a usable body.
bool isListOfObjects(const QJsonValue& value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    return std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return v.isObject(); });
}

// Makes the final answer from a parsed body. The popup for ErrorDetail comes first and does not
// depend on successFlag, so a successful reply that carries one opens it as well.
ServerResponse outcome(bool successFlag, const QJsonValue& body)
{
    const QJsonObject object = body.toObject();
    if (body.isObject() && object.value(QStringLiteral("ErrorDetail")).isString())
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), capitalised(object.value(QStringLiteral("ErrorDetail")).toString()));
    // A list with anything but objects in it, such as [1, 2], becomes an error even when
    // successFlag is true.
    if (!body.isObject() && !isListOfObjects(body))
        return ServerResponse::error(QJsonObject{{QStringLiteral("message"), QStringLiteral("unknown")}});
    if (successFlag)
        return ServerResponse::success(body);
    if (body.isObject())
        return ServerResponse::error(object);
    // A refused request whose body is a list: the caller gets the list.
    return ServerResponse::error(QJsonObject{{QStringLiteral("error"), QStringLiteral("Request failed")},
                                             {QStringLiteral("body"), body}});
}

QJsonObject parseFailure(int statusCode)
{
    return QJsonObject{{QStringLiteral("error"), QStringLiteral("Failed to parse json")},
                       {QStringLiteral("statusCode"), statusCode}};
}

} // namespace

// The network access manager is a child of this object, which therefore deletes it.
NetworkManager::NetworkManager(QString baseUrl, QObject* parent)
    : QObject(parent), baseUrl(std::move(baseUrl)), network_(new QNetworkAccessManager(this))
{
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::get(const QString& path, const Parameters& params, Completion completion)
{
    send(RequestMethod::get, path, params, std::move(completion));
}

void NetworkManager::post(const QString& path, const Parameters& params, Completion completion)
{
    send(RequestMethod::post, path, params, std::move(completion));
}

void NetworkManager::put(const QString& path, const Parameters& params, Completion completion)
{
    send(RequestMethod::put, path, params, std::move(completion));
}

void NetworkManager::deleteRequest(const QString& path, const Parameters& params, Completion completion)
{
    send(RequestMethod::delete_, path, params, std::move(completion));
}

void NetworkManager::send(RequestMethod method, const QString& path, const Parameters& params, Completion completion)
{
    // The path is appended as it is: no separator added or removed.
    QUrl url(baseUrl + path);
    QByteArray body;
    // The whole path has to equal receiptPath; with anything appended to it, the parameters would
    // go into the query.
    if (path == receiptPath) {
        if (params) {
            QJsonObject object;
            for (auto it = params->cbegin(); it != params->cend(); ++it)
                object.insert(it.key(), it.value());
            body = QJsonDocument(object).toJson(QJsonDocument::Indented);
        }
    } else if (params) {
        qCInfo(webServiceLog).noquote() << "Parameters:" << describe(*params);
        // Starts from the query the path may already hold, so "list?a=1" with b=2 gives
        // "list?a=1&b=2".
        QUrlQuery query(url);
        for (auto it = params->cbegin(); it != params->cend(); ++it)
            query.addQueryItem(it.key(), it.value());
        url.setQuery(query);
    }
    // Joining strings can give a relative address, for example when baseUrl is empty. It is
    // answered here with status -1, and nothing is sent.
    if (!url.isValid() || url.scheme().isEmpty()) {
        qCInfo(webServiceLog).noquote() << "Not a valid address:" << baseUrl + path;
        complete(completion, ServerResponse::error(QJsonObject{{QStringLiteral("error"), QStringLiteral("Invalid address")},
                                                               {QStringLiteral("statusCode"), -1}}));
        return;
    }

    QNetworkRequest request(url);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QString verb = methodText(method);
    qCInfo(webServiceLog).noquote() << verb << url.toString(QUrl::FullyEncoded);
    QNetworkReply* reply = network_->sendCustomRequest(request, verb.toLatin1(), body);
    // finished also comes after a failed transfer, so this one connection serves both outcomes.
    // The address is captured at sending, so responseTo judges the one asked for, even after a
    // redirect.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, address = url.toString(), completion = std::move(completion)] {
                // Deletion waits for the event loop, so handleReply can still read the reply, and
                // the reply is not destroyed inside its own signal.
                reply->deleteLater();
                handleReply(reply, address, completion);
            });
}

void NetworkManager::handleReply(QNetworkReply* reply, const QString& address, const Completion& completion)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came, which responseTo treats differently from every status
    // number.
    const std::optional<int> status = statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    complete(completion, responseTo(status, reply->readAll(), address));
}

ServerResponse NetworkManager::responseTo(std::optional<int> httpStatus, const QByteArray& bytes, const QString& address) const
{
    const bool http = httpStatus.has_value();
    const int status = httpStatus.value_or(-1);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    const bool usable = !bytes.isEmpty() && parseError.error == QJsonParseError::NoError &&
                        (document.isObject() || document.isArray());
    if (!usable) {
        // A reply without usable JSON is judged by its status alone: an empty 204 is a success,
        // while a 500 with an HTML page is a parse failure carrying 500.
        if (http && status <= 400)
            return ServerResponse::success(QJsonObject{{QStringLiteral("success"), true}});
        return ServerResponse::error(parseFailure(status));
    }
    const QJsonValue body = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    // Without a status even a readable body counts as a failure, and is passed on as the error.
    if (!http)
        return outcome(false, body);
    qCInfo(webServiceLog).noquote() << "[Status Code]:" << status;
    if (status >= 401 && status <= 403) {
        // A refused login address voids the saved session.
        if (address.contains(oauthPath))
            Settings::shared().removeAll();
        else
            qCInfo(webServiceLog).noquote() << "[JSON]:" << describe(body);
        return outcome(false, body);
    }
    bool successFlag = false;
    // A 2xx reply still fails if its body has a text under "error": 200 with {"error": "x"}
    // reaches the caller as an error holding that object. An "error" of null or false leaves it a
    // success.
    if (status >= 200 && status <= 299)
        successFlag = !(body.isObject() && body.toObject().value(QStringLiteral("error")).isString());
    qCInfo(webServiceLog).noquote() << "[JSON]:" << describe(body);
    return outcome(successFlag, body);
}

void NetworkManager::complete(const Completion& completion, ServerResponse response)
{
    // Calling an empty std::function would throw, so a call made without a completion ends here.
    if (!completion)
        return;
    // Queued so that the completion never runs inside send, even for an address refused at once.
    // The response is moved into the lambda because this call has returned by then. The event
    // belongs to this object: if the manager is destroyed first, the completion does not run.
    QMetaObject::invokeMethod(
        this, [completion, response = std::move(response)] { completion(response); }, Qt::QueuedConnection);
}

} // namespace tessaly

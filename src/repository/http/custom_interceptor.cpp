/*
 * Turns what happens to a request into log text, user messages and a sign-out. An outgoing request
 * is flattened into one log text in two passes: secret members are dropped from a JSON body, then
 * known token values are masked in the finished text. The answer's ending goes to onResponse,
 * onError or onTooLarge, which report through the feedback and session ports; either port may be
 * null and is checked before use. The token set beforehand serves the masking alone.
 */
#include "repository/http/custom_interceptor.h"

#include "repository/http/http_log.h"
#include "repository/http/http_request.h"
#include "constants/installation_settings.h"
#include "ports/loading_feedback.h"
#include "ports/session_port.h"
#include "repository/json/json_value.h"
#include "repository/json/json_read_error.h"
#include "repository/http/response_data.h"
#include "utils/translations.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace {

const QStringList& secretMembers()
{
    static const QStringList members{QStringLiteral("password"), QStringLiteral("passwordConfirm"),
                                     QStringLiteral("newPassword")};
    return members;
}

// Works on a copy, so the request that is sent keeps its secrets. Names match exactly and at any
// depth: {"user":{"password":"x","name":"a"}} becomes {"user":{"name":"a"}}.
QJsonValue withoutSecrets(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Removed before descending, so a secret that is itself an object or array goes as a
        // whole.
        for (const QString& member : secretMembers()) {
            object.remove(member);
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            it.value() = withoutSecrets(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray()) {
            array.append(withoutSecrets(element));
        }
        return array;
    }
    return value;
}

QString bodyText(const HttpRequest& request)
{
    switch (request.body) {
    case HttpRequest::Body::None:
        return {};
    case HttpRequest::Body::Json: {
        const QJsonValue clean = withoutSecrets(request.json);
        // QJsonDocument holds an array or an object; any other value turns into {} here, just as
        // it does when HttpClient builds the payload.
        const QJsonDocument document =
            clean.isArray() ? QJsonDocument(clean.toArray()) : QJsonDocument(clean.toObject());
        return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }
    case HttpRequest::Body::Form: {
        // Field values may be anything the user typed, pictures are bytes: names tell enough.
        QStringList names;
        for (const auto& [name, value] : request.form.fields) {
            if (HttpRequest::fieldText(value)) {
                names << name;
            }
        }
        QString text = QStringLiteral("form fields: ") + names.join(QStringLiteral(", "));
        if (!request.form.imagePath.isEmpty()) {
            // The bare name keeps the user's folders out of the log.
            text += QStringLiteral("; file image: ") + QFileInfo(request.form.imagePath).fileName();
        }
        return text;
    }
    }
    return {};
}

// Whatever slipped through above, a secret value never reaches the log.
QString masked(QString line, const std::optional<QString>& token)
{
    const QString mask = QStringLiteral("***");
    for (const std::optional<QString>& secret : {token, std::optional<QString>(installationSettings().productDbToken)}) {
        // Replacing an empty string would insert the mask between all the characters of the line.
        if (secret && !secret->isEmpty()) {
            line.replace(*secret, mask);
        }
    }
    return line;
}

} // namespace

void CustomInterceptor::showError(const QString& message) const
{
    if (ports_.feedback) {
        ports_.feedback->showError(message);
    }
}

QString CustomInterceptor::requestLine(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                                       const HttpRequest& request, const std::optional<QString>& token)
{
    QStringList headerTexts;
    for (const auto& [name, value] : headers) {
        // Dropped whole and in any letter case, so it does not depend on the masking below, which
        // needs the token's exact text.
        if (name.compare("authorization", Qt::CaseInsensitive) == 0) {
            continue;
        }
        headerTexts << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(value);
    }
    return masked(QStringLiteral("REQUEST >>>> ") + url + QStringLiteral("\n headers : {") +
                  headerTexts.join(QStringLiteral(", ")) + QStringLiteral("}\n body : ") + bodyText(request),
                  token);
}

void CustomInterceptor::onRequest(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                                  const HttpRequest& request) const
{
    // qCDebug evaluates its arguments only while the category's debug output is on, so otherwise
    // this text is not built at all.
    qCDebug(lcHttp).noquote() << requestLine(url, headers, request, token_);
}

std::optional<Envelope> CustomInterceptor::envelopeOf(const JsonDocument* body)
{
    if (!body) {
        return std::nullopt;
    }
    try {
        // A body that is JSON but has the wrong shape throws here; callers then see the same empty
        // result as for no body.
        return Envelope::read(body->root());
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

void CustomInterceptor::onResponse(int status, const std::optional<Envelope>& envelope) const
{
    if (status != 200) {
        return;
    }
    // A missing success flag differs from true as well, so such an answer shows its message too. A
    // refusal without a message stays silent.
    if (envelope && envelope->success != std::optional<bool>(true) && envelope->message) {
        showError(*envelope->message);
    }
}

QString CustomInterceptor::joinedValidationErrors(const JsonDocument* body)
{
    // An envelope implies a body, and its errors imply the member, which is what makes the two
    // dereferences below valid.
    const auto envelope = envelopeOf(body);
    if (!envelope || !envelope->errors) {
        return {};
    }
    // QJsonObject orders its keys; the order the server wrote is read from the document itself.
    QString joined;
    // Takes the first message of each field: {"name":["Required","Too short"],"price":["Not a
    // number"]} gives "Required \r\nNot a number \r\n".
    body->root().member("errors")->forEachMember([&joined](std::string_view, const JsonValue& messages) {
        bool first = true;
        messages.forEachElement([&joined, &first](const JsonValue& message) {
            if (first) {
                // Cleared before the text is tested, so a first element that is not text is
                // skipped and the second does not take its place.
                first = false;
                if (const auto text = message.text()) {
                    joined += *text + QStringLiteral(" \r\n");
                }
            }
        });
    });
    return joined;
}

CustomInterceptor::Verdict CustomInterceptor::onError(int status, const JsonDocument* body, const QString& reason) const
{
    if (status > 0) {
        qCWarning(lcHttp).noquote() << "onError: " + QString::number(status);
    } else {
        qCWarning(lcHttp).noquote() << "onError: " << reason;
    }
    // Done ahead of the branches, since most of them return early and the loading state would
    // otherwise stay on.
    if (ports_.feedback) {
        ports_.feedback->setLoading(false);
    }

    if (status <= 0) {
        // No answer (time-out, refused, cancelled): the connectivity watch tells the user.
        return Verdict::Abandon;
    }
    // Decided before the body is looked at, so a message sent with a 401 is not shown.
    if (status == 401) {
        if (ports_.session) {
            ports_.session->signOut();
        } else {
            qCWarning(lcHttp) << "401 with no session registered to end";
        }
        return Verdict::Abandon;
    }
    if (status == 422) {
        const QString joined = joinedValidationErrors(body);
        // With no field messages to show, a 422 falls through to the envelope's general message.
        if (!joined.isEmpty()) {
            showError(joined);
            return Verdict::Abandon;
        }
    }
    const auto envelope = envelopeOf(body);
    if (envelope && envelope->success != std::optional<bool>(true) && envelope->message) {
        showError(*envelope->message);
        return Verdict::Abandon;
    }
    return Verdict::PassOn;
}

void CustomInterceptor::onTooLarge(const QString& operation, qint64 limitBytes) const
{
    qCWarning(lcHttp).noquote() << "onError: the answer to" << operation << "passed the cap of" << limitBytes
                                << "bytes and was not read";
    if (ports_.feedback) {
        ports_.feedback->setLoading(false);
    }
    // Unlike a lost connection, nothing else would tell the user why the page stays empty.
    showError(i18n::tr("answer too large").arg(QString::number(std::max<qint64>(1, limitBytes / (1024 * 1024)))));
}

/*
 * Produces and applies the fixture login answer: answer() takes it from an in-process back end
 * when one is given, else reads the fixture file, and store() parses it and saves its member.
 */
#include "FixtureLogin.h"

#include "FakeBackend.h"

#include "account/MemberRecord.h"
#include "net/BBExtensions.h"
#include "platform/Preferences.h"

#include <QFile>
#include <QJsonDocument>

namespace {
const QString kLoginPath = QStringLiteral("/app/new/login.html");
}

QByteArray FixtureLogin::answer(const FakeBackend *backend, const QString &baseUrl)
{
    if (backend)
        return backend->answerFor(kLoginPath);
    QFile f(FakeBackend::defaultBackendDir() + QStringLiteral("/answers") + kLoginPath +
            QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Each {{BASE}} placeholder becomes baseUrl, so picture links point at the server in use; a
    // missing file gives an empty answer.
    return f.readAll().replace("{{BASE}}", baseUrl.toUtf8());
}

QString FixtureLogin::store(const QByteArray &loginAnswer)
{
    const QVariantMap root =
        dictionaryIngoreNullWithDictionary(QJsonDocument::fromJson(loginAnswer).toVariant());
    const QVariantMap member = dictionaryIngoreNullWithDictionary(
        dictionaryIngoreNullWithDictionary(root.value("data")).value("member"));
    // Nothing is stored unless the member has a non-empty id.
    if (member.value("id").toString().isEmpty())
        return QStringLiteral("the login answer holds no member to log in with");
    MemberRecord::storeLogin(member);
    Preferences::standardUserDefaults().setBool(true, "showGuide");
    return {};
}

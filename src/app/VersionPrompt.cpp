/*
 * Decides from the version request's answer whether to show the update alert, and opens the update
 * address when index 1 is tapped. handleAnswer checks the envelope and a status of 1, then keeps
 * the address in m_versionUrl. While offers are limited, it counts each update text in a
 * dictionary preference and stops once the count reaches kMaxOffers. The alert's callback holds
 * the prompt only through a QPointer, so a tap after the prompt is destroyed does nothing.
 * alertClicked relies on handleAnswer having set m_versionUrl.
 */
#include "VersionPrompt.h"

#include "AppLog.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/LooseValue.h"
#include "platform/Preferences.h"

#include <QJsonDocument>
#include <QPointer>

namespace {
qint64 asInteger(const QVariant &v)
{
    return LooseValue::integer(v);
}

QString asText(const QVariant &v)
{
    // Text or number values are read as text; maps, lists and anything else give a null text.
    return LooseValue::isText(v) || LooseValue::isNumber(v) ? LooseValue::text(v) : QString();
}

// The answer carries nothing private, so the log shows it whole.
QString logText(const QVariant &answer)
{
    // Maps and lists are logged as compact JSON, and an absent answer as "(null)".
    if (answer.typeId() == QMetaType::QVariantMap || answer.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact));
    return answer.isValid() ? answer.toString() : QStringLiteral("(null)");
}
} // namespace

VersionPrompt::VersionPrompt(QObject *parent) : QObject(parent) {}

int VersionPrompt::offerCount(const QString &versionContent)
{
    const QVariantMap counters = Preferences::standardUserDefaults().dictionaryForKey(kCountersKey);
    // Counters are keyed by the full update text, so any change to that text starts a fresh count.
    return int(asInteger(counters.value(versionContent)));
}

QString VersionPrompt::openableAddress(const QString &versionUrl)
{
    return versionUrl.startsWith("http") ? versionUrl : QStringLiteral("http://%1").arg(versionUrl);
}

void VersionPrompt::handleAnswer(const QVariant &answer)
{
    Log::line(lcApp(), QStringLiteral("versionnnn = %1").arg(logText(answer)));
    const Envelope envelope(answer);
    // A failing envelope ends here without notice; the log line above is all that records it.
    if (!envelope.ok())
        return;
    const QVariantMap version = envelope.dataMap().value("version").toMap();
    if (asInteger(version.value("status")) != 1)
        return;
    // The address is stored before the offer-limit check, so it is updated even when the alert is
    // then suppressed.
    m_versionUrl = asText(version.value("versionUrl"));
    const QString title = asText(version.value("versionTitle"));
    const QString content = asText(version.value("versionContent"));
    const QString message = QStringLiteral("%1\n%2").arg(title, content);
    if (m_limitsOffers) {
        const int count = offerCount(content);
        // With kMaxOffers at 5, counts 0 to 4 still show the alert. The fifth showing stores 5,
        // and every later answer with that text stops here.
        if (count > kMaxOffers - 1)
            return;
        auto &prefs = Preferences::standardUserDefaults();
        prefs.setObject(content, "MaxAlertVersion");
        QVariantMap counters = prefs.dictionaryForKey(kCountersKey);
        counters.insert(content, qint64(count + 1));
        prefs.setObject(counters, kCountersKey);
        // The count is flushed before the alert appears, so it survives the app quitting while the
        // alert is up.
        prefs.synchronize();
    }
    auto *alert = AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("暂不更新"),
                                  {QStringLiteral("更新")},
                                  [self = QPointer<VersionPrompt>(this)](AlertView *, int index) {
                                      // The about page's prompt may be gone with its page by the time of the
                                      // tap.
                                      if (self)
                                          self->alertClicked(index);
                                  });
    alert->setObjectName("versionAlert");
}

void VersionPrompt::alertClicked(int buttonIndex)
{
    Log::line(lcApp(), QStringLiteral("index = %1").arg(buttonIndex));
    // Only index 1 opens the address; any other index is just logged.
    if (buttonIndex != 1)
        return;
    Log::line(lcApp(), QStringLiteral("versionUrl = %1").arg(m_versionUrl));
    Application::openURL(QUrl(openableAddress(m_versionUrl)));
}

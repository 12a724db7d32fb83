/*
 * Turns a member map into the display texts of a UserDetail. Each plain field goes through
 * displayText, so a null lookup reads as "(null)". The birthday milliseconds are formatted three
 * times: as a full date, as the month alone and as the day alone. The creation date becomes a full
 * date as well. Every formatted date is logged on the account category.
 */
#include "UserDetail.h"

#include "AccountLog.h"
#include "platform/Clock.h"
#include "platform/LooseValue.h"

#include <QDateTime>

static QString displayText(const QVariantMap &member, const QString &key)
{
    // Only a null text from the lookup becomes "(null)". An empty but non-null text stays empty.
    const QString text = LooseValue::textForKey(member, key);
    return text.isNull() ? QStringLiteral("(null)") : text;
}

static QString formatMilliseconds(qint64 milliseconds, const QString &format)
{
    // Formatting uses the zone from Clock::timeZone. Near midnight the day, and so the star sign,
    // can therefore differ from the UTC date.
    const QString text = QDateTime::fromMSecsSinceEpoch(milliseconds, Clock::timeZone()).toString(format);
    Log::line(lcAccount(), text);
    return text;
}

QString UserDetail::transforMillisecondToDateWith(qint64 milliseconds)
{
    return formatMilliseconds(milliseconds, QStringLiteral("yyyy-MM-dd"));
}

QString UserDetail::transforMillisecondToDateWithconstellatory(qint64 milliseconds)
{
    return formatMilliseconds(milliseconds, QStringLiteral("MM"));
}

QString UserDetail::transforMillisecondWithconstellatory(qint64 milliseconds)
{
    return formatMilliseconds(milliseconds, QStringLiteral("dd"));
}

UserDetail UserDetail::initWithNSDistionary(const QVariantMap &member)
{
    UserDetail detail;
    detail.m_name = displayText(member, QStringLiteral("name"));
    detail.m_homeAddress = displayText(member, QStringLiteral("home"));
    detail.m_emotional = displayText(member, QStringLiteral("emotional"));
    detail.m_vekNumber = displayText(member, QStringLiteral("vek_number"));
    detail.m_noteDetail = displayText(member, QStringLiteral("note"));
    detail.m_instrest = displayText(member, QStringLiteral("interest"));
    detail.m_jobDetail = displayText(member, QStringLiteral("job"));
    detail.m_signature = displayText(member, QStringLiteral("signature"));
    detail.m_personalExplian = displayText(member, QStringLiteral("personage_explain"));
    detail.m_visitsAddress = displayText(member, QStringLiteral("visits"));
    detail.m_labelSex = displayText(member, QStringLiteral("gender"));
    detail.m_phoneNumber = displayText(member, QStringLiteral("phone"));
    detail.m_ID = displayText(member, QStringLiteral("id"));
    detail.m_age = displayText(member, QStringLiteral("age"));

    // The month and day below come from the same milliseconds as the full date, so the three texts
    // always agree.
    const qint64 birthday = LooseValue::integer(member.value(QStringLiteral("birthday")));
    detail.m_brithday = transforMillisecondToDateWith(birthday);
    detail.m_constellatoryMonth = transforMillisecondToDateWithconstellatory(birthday);
    detail.m_constellatoryDay = transforMillisecondWithconstellatory(birthday);
    Log::line(lcAccount(), QStringLiteral("星座的日期：%1").arg(detail.m_constellatoryDay));
    detail.m_creatData =
        transforMillisecondToDateWith(LooseValue::integer(member.value(QStringLiteral("create_date"))));

    // All four slots are appended even when absent, which keeps imageArray at exactly four entries
    // in slot order. A missing slot holds "(null)".
    for (const char *slot : {"img1", "img2", "img3", "img4"})
        detail.m_imageArray.append(displayText(member, QString::fromLatin1(slot)));
    return detail;
}

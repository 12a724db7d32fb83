/*
 * Turns the post detail answer's "data" into a PQDetailModel. The post's own counters and texts
 * come from the nested "fromu" object and are kept as raw QVariants. The gift and reply lists come
 * from "data" itself and are turned into GiftModel and ReplayModel entries.
 */
#include "PQDetailModel.h"

#include "net/BBExtensions.h"
#include "platform/LooseValue.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

bool isMap(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantList;
}

} // namespace

PQDetailModel PQDetailModel::detailPQ(const QVariant &data)
{
    PQDetailModel model;
    model.initDetailPQ(data);
    return model;
}

void PQDetailModel::initDetailPQ(const QVariant &data)
{
    // Only "data" itself is stripped of nulls; "fromu" keeps its values as sent.
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(data);
    const QVariant fromuValue = copy.value(QStringLiteral("fromu"));
    // A missing or non-object "fromu" becomes an empty map, so every field read below is then an
    // invalid QVariant.
    const QVariantMap fromu = isMap(fromuValue) ? fromuValue.toMap() : QVariantMap();

    m_anonymous = fromu.value(QStringLiteral("anonymous"));
    m_appointments = fromu.value(QStringLiteral("appointments"));
    m_content = fromu.value(QStringLiteral("content"));
    m_create_date = fromu.value(QStringLiteral("create_date"));
    m_gift = fromu.value(QStringLiteral("gift"));
    m_pqDetailId = fromu.value(QStringLiteral("pqDetailId"));
    m_love = fromu.value(QStringLiteral("love"));
    m_member = fromu.value(QStringLiteral("member"));
    const QVariant memberId = fromu.value(QStringLiteral("memberId"));
    // The fallback needs "memberId" to be present and null: {"memberId": null, "id": 7} gives 7,
    // while a "fromu" carrying only "id" leaves the member id invalid.
    if (memberId.isValid() && LooseValue::isNull(memberId))
        m_memberId = fromu.value(QStringLiteral("id"));
    else
        m_memberId = memberId;
    m_name = fromu.value(QStringLiteral("name"));
    m_sex = fromu.value(QStringLiteral("sex"));
    m_thred = fromu.value(QStringLiteral("tread"));

    // This "gift" is read from "data", not "fromu", and holds the list of gift entries, unlike the
    // counter kept in m_gift. Both lists are appended to and never cleared, so they rely on the
    // fresh model that detailPQ builds.
    const QVariant gifts = copy.value(QStringLiteral("gift"));
    if (isList(gifts))
        for (const QVariant &entry : gifts.toList())
            m_giftArray.append(GiftModel::giftModel(entry));
    const QVariant replies = copy.value(QStringLiteral("replyList"));
    if (isList(replies))
        for (const QVariant &entry : replies.toList())
            m_replyList.append(ReplayModel::replyList(entry));
}

QString PQDetailModel::countText(const QVariant &count)
{
    // Objects and lists print "0", just as null and missing values do; 12 or "12" prints "12".
    if (!count.isValid() || LooseValue::isNull(count) || isMap(count) || isList(count))
        return QStringLiteral("0");
    return LooseValue::text(count);
}

qint64 PQDetailModel::integerValue(const QVariant &value)
{
    return LooseValue::integer(value);
}

/*
 * Fills a PQModel from one feed row. The row is first passed through
 * dictionaryIngoreNullWithDictionary, and then every field is read as text through
 * LooseValue::textForKey. The publisher id is picked from "member", then "memberId", else "0".
 * pictures splits the comma-joined imgs into picture addresses.
 */
#include "PQModel.h"

#include "app/BaseInfo.h"
#include "net/BBExtensions.h"
#include "platform/LooseValue.h"

PQModel PQModel::pqModel(const QVariant &row)
{
    PQModel model;
    model.initPQModelFromDictionary(row);
    return model;
}

void PQModel::initPQModelFromDictionary(const QVariant &row)
{
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(row);
    // Key names differ from the field names in places: "id" fills m_pqId and "reply" fills
    // m_replys.
    auto field = [&copy](const char *key) { return LooseValue::textForKey(copy, QString::fromLatin1(key)); };
    m_appointments = field("appointments");
    m_content = field("content");
    m_create_date = field("create_date");
    m_gender = field("gender");
    m_gift = field("gift");
    m_headimg = field("headimg");
    m_pqId = field("id");
    m_img1 = field("img1");
    m_img2 = field("img2");
    m_img3 = field("img3");
    m_img4 = field("img4");
    m_imgisnum = field("imgisnum");
    m_imgs = field("imgs");
    m_fromu_imgs = field("fromu_imgs");
    m_fromu_simgs = field("fromu_simgs");
    m_love = field("love");
    m_nickname = field("nickname");
    m_replys = field("reply");
    m_tread = field("tread");

    // A list or a dictionary where an id belongs names nobody, like a blank.
    auto usable = [](const QVariant &v) {
        return !BaseInfo::isBlankString(v) && !LooseValue::text(v).trimmed().isEmpty();
    };
    const QVariant member = copy.value(QStringLiteral("member"));
    const QVariant memberId = copy.value(QStringLiteral("memberId"));
    // For example, a blank "member" with "memberId" 42 gives "42", and two blanks give "0".
    if (usable(member))
        m_memberId = LooseValue::text(member);
    else if (usable(memberId))
        m_memberId = LooseValue::text(memberId);
    else
        m_memberId = QStringLiteral("0");
}

QStringList PQModel::pictures(const QString &imgs)
{
    // A null imgs gives no pictures, "" gives one empty piece, and "a,b" gives two.
    if (imgs.isNull())
        return {};
    return imgs.split(QLatin1Char(','));
}

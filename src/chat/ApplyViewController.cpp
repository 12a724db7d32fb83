#include "ApplyViewController.h"

#include "kits/Kits.h"
#include "platform/LooseValue.h"
#include "platform/ObjectStore.h"

namespace {
const QString kEntity = QStringLiteral("ApplyEntity");

QString textOf(const QVariantMap &m, const char *key)
{
    return m.value(QString::fromLatin1(key)).toString();
}

QVariantMap withoutId(QVariantMap record)
{
    record.remove("objectId");
    return record;
}

QString loggedInUser()
{
    return Kits::messaging().loginInfo().value("username").toString();
}
} // namespace

ApplyViewController *ApplyViewController::shareController()
{
    static ApplyViewController *instance = new ApplyViewController;
    return instance;
}

void ApplyViewController::addNewApply(const QVariantMap &apply)
{
    if (apply.isEmpty() || textOf(apply, "username").isEmpty())
        return;
    const QString applicant = textOf(apply, "username");
    const int style = int(LooseValue::integer(apply.value("applyStyle")));
    if (style == 0) {
        for (int i = int(m_dataSource.size()) - 1; i >= 0; --i) {
            QVariantMap existing = m_dataSource[i].toMap();
            if (LooseValue::integer(existing.value("style")) != 0 ||
                textOf(existing, "applicantUsername") != applicant)
                continue;
            existing.insert("reason", apply.value("applyMessage"));
            m_dataSource.removeAt(i);
            m_dataSource.prepend(existing);
            if (ObjectStore::isOpen() && existing.contains("objectId"))
                ObjectStore::update(kEntity, existing.value("objectId").toLongLong(), withoutId(existing));
            return;
        }
    }
    QVariantMap record{{"applicantUsername", applicant},        {"style", style},
                       {"reason", apply.value("applyMessage")}, {"receiverUsername", loggedInUser()},
                       {"groupId", textOf(apply, "groupId")},   {"groupSubject", textOf(apply, "groupname")}};
    // A new friend application is kept in memory only until the list is saved;
    // group applications go to the store at once.
    if (style != 0 && ObjectStore::isOpen()) {
        const qint64 id = ObjectStore::insert(kEntity, record);
        if (id >= 0)
            record.insert("objectId", id);
    }
    m_dataSource.prepend(record);
}

void ApplyViewController::loadDataSourceFromLocalDB()
{
    m_dataSource.clear();
    const QString me = loggedInUser();
    if (me.isEmpty() || !ObjectStore::isOpen())
        return;
    for (const QVariant &v : ObjectStore::fetch(kEntity)) {
        const QVariantMap record = v.toMap();
        if (textOf(record, "receiverUsername") != me)
            continue;
        if (LooseValue::integer(record.value("style")) == 0) {
            ObjectStore::remove(kEntity, record.value("objectId").toLongLong());
            continue;
        }
        m_dataSource.append(record);
    }
}

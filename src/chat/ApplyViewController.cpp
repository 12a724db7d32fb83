#include "ApplyViewController.h"

#include "kits/Kits.h"
#include "platform/ObjectStore.h"

namespace {
const QString kEntity = QStringLiteral("ApplyEntity");

QString textOf(const QVariantMap &m, const char *key)
{
    return m.value(QString::fromLatin1(key)).toString();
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
    QVariantMap record = apply;
    record.insert("receiver", loggedInUser());
    for (int i = 0; i < m_dataSource.size(); ++i) {
        QVariantMap existing = m_dataSource[i].toMap();
        if (textOf(existing, "username") == textOf(apply, "username") &&
            existing.value("applyStyle").toInt() == apply.value("applyStyle").toInt()) {
            existing.insert("applyMessage", apply.value("applyMessage"));
            m_dataSource.removeAt(i);
            m_dataSource.prepend(existing);
            if (ObjectStore::isOpen())
                ObjectStore::update(kEntity, existing.value("objectId").toLongLong(), existing);
            return;
        }
    }
    if (ObjectStore::isOpen()) {
        const qint64 id = ObjectStore::insert(kEntity, record);
        if (id >= 0)
            record.insert("objectId", id);
    }
    m_dataSource.prepend(record);
}

void ApplyViewController::loadDataSourceFromLocalDB()
{
    m_dataSource.clear();
    if (!ObjectStore::isOpen())
        return;
    const QString me = loggedInUser();
    for (const QVariant &v : ObjectStore::fetch(kEntity))
        if (v.toMap().value("receiver").toString() == me)
            m_dataSource.append(v);
}

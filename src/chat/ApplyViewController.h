#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// The shared list of received friend and group applications, kept in the
// object store's "ApplyEntity" records (applicantUsername, reason,
// receiverUsername, style, groupId, groupSubject). Its screen stands behind an
// entry this version keeps closed; start-up feeds it through the chat client's callback.
class ApplyViewController : public QObject
{
    Q_OBJECT
public:
    static ApplyViewController *shareController();

    // {"title", "username", "applyMessage", "applyStyle", "groupId", "groupname"}:
    // recorded at the top of the list; a friend application from the same
    // applicant again moves to the top with the new message.
    void addNewApply(const QVariantMap &apply);
    void loadDataSourceFromLocalDB();
    // Empties the list in memory; the store is not touched.
    void clear() { m_dataSource.clear(); }
    QVariantList dataSource() const { return m_dataSource; }

private:
    ApplyViewController() = default;
    QVariantList m_dataSource;
};

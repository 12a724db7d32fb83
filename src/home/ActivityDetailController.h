#pragma once

#include "app/BVBaseViewController.h"

#include <QVariantMap>

// A merchant activity's detail with its game; the merchant page opens it.
class ActivityDetailController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit ActivityDetailController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString activityId() const { return m_activityId; }
    void setActivityId(const QString &id) { m_activityId = id; }
    QVariantMap activityDetail() const { return m_activityDetail; }
    void setActivityDetail(const QVariantMap &detail) { m_activityDetail = detail; }
    QString isAttend() const { return m_isAttend; }
    void setIsAttend(const QString &state) { m_isAttend = state; }

private:
    QString m_activityId;
    QVariantMap m_activityDetail;
    QString m_isAttend;
};

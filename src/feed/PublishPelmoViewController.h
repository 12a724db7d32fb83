#pragma once

#include "app/BVBaseViewController.h"

// Publishing a post; the form comes with the feed issue. The task centre hands
// it the task code that a first post of the day completes.
class PublishPelmoViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit PublishPelmoViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }

private:
    QString m_taskID;
};

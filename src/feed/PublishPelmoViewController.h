#pragma once

#include "app/BVBaseViewController.h"

// Publishing a post; for now only the title and what its openers set.
class PublishPelmoViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit PublishPelmoViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    // The feed's segment when the feed opened it.
    int selected() const { return m_selected; }
    void setSelected(int selected) { m_selected = selected; }
    // "96" when the task centre opened it.
    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }

private:
    int m_selected = 0;
    QString m_taskID;
};

#pragma once

#include "app/BVBaseViewController.h"

// A member's Pelmo posts; for now it only carries who and under which title.
class MyPQViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit MyPQViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString pushTitle() const { return m_pushTitle; }
    void setPushTitle(const QString &title);
    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }

private:
    QString m_pushTitle;
    QString m_userID;
};

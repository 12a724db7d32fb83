#pragma once

#include "app/BVBaseViewController.h"

// A member's profile page as the feed shows it; for now it only carries
// whose page it is and under which title.
class UserInfoController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit UserInfoController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title);
    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }

private:
    QString m_titleStr;
    QString m_userID;
};

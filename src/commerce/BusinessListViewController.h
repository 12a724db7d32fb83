#pragma once

#include "app/BVBaseViewController.h"

// The merchant list; its lists and filters come with the merchants issue. The
// opener sets the title, the list kind ("list", "near", "activity"), the
// category code and the task code before the push.
class BusinessListViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit BusinessListViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString &type) { m_typeStr = type; }
    QString btype() const { return m_btype; }
    void setBtype(const QString &btype) { m_btype = btype; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }

private:
    QString m_titleStr;
    QString m_typeStr;
    QString m_btype;
    QString m_taskType;
};

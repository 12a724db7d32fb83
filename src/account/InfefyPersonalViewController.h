#pragma once

#include "app/BVBaseViewController.h"

#include <QStringList>

// The profile editor; for now it only carries what its openers hand it.
class InfefyPersonalViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit InfefyPersonalViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QStringList pushImageArray() const { return m_pushImageArray; }
    void setPushImageArray(const QStringList &images) { m_pushImageArray = images; }
    QString selectedHeadImg() const { return m_selectedHeadImg; }
    void setSelectedHeadImg(const QString &position) { m_selectedHeadImg = position; }
    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }

private:
    QStringList m_pushImageArray;
    QString m_selectedHeadImg;
    QString m_taskID;
};

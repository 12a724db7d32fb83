#pragma once

#include "app/BVBaseViewController.h"

// The merchants the member follows; the list comes with the merchants issue.
class FllowViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit FllowViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    // "message": the merchants' messages instead of the merchants.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

private:
    QString m_type;
};

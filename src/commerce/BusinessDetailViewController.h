#pragma once

#include "app/BVBaseViewController.h"

// The merchant page; its content comes with the merchants issue. The opener
// sets the merchant id before the push.
class BusinessDetailViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit BusinessDetailViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString idString() const { return m_idString; }
    void setIdString(const QString &id) { m_idString = id; }

private:
    QString m_idString;
};

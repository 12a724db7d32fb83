#pragma once

#include "app/BVBaseViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

struct NetworkError;

// Password change for the logged-in member: old and new password to the back
// end, which judges the old one.
class IndefyPassWordViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit IndefyPassWordViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    void rightButotn();
    void indefyPasswordwith(const QString &memberId, const QString &oldPass, const QString &newPass);
    void indefyPasswordDone(const QVariant &answer, const QString &newPass);

private:
    QLineEdit *field(int tag) const { return m_fields.value(tag - 10); }
    QList<QPointer<QLineEdit>> m_fields;
};

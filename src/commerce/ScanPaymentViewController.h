#pragma once

#include "OrderCode.h"
#include "app/BVBaseViewController.h"
#include "platform/AlertView.h"

#include <QPointer>

class QLabel;
class QLineEdit;

// "扫码支付": pays the bill of a merchant's order code in Vek币. The amount is
// a whole, positive number of coins no larger than the bill; a paid bill lowers
// the cached balance (never below zero) and returns to the first screen.
class ScanPaymentViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit ScanPaymentViewController(QObject *parent = nullptr);

    QString codeStr() const { return m_codeStr; }
    void setCodeStr(const QString &code) { m_codeStr = code; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void inputAction();
    void textFieldDidEndEditing();
    void payAction();
    void requestScanCodePayWithBusinessId(const QString &businessId, const QString &memberId,
                                          const QString &vekMoney, const QString &orderId);

    OrderCode code() const { return m_code; }
    QLineEdit *amountField() const { return m_amountField; }
    QLabel *merchantLabel() const { return m_values.value(0); }
    QLabel *billLabel() const { return m_values.value(1); }
    QLabel *yuanLabel() const { return m_values.value(3); }
    QLabel *balanceLabel() const { return m_values.value(4); }

private:
    void showBalance();
    void payDone(const QVariant &answer, const QString &amount);
    void warn(const QString &message);

    QString m_codeStr;
    OrderCode m_code;
    QLineEdit *m_amountField = nullptr;
    QPointer<QPushButton> m_payButton;
    QList<QLabel *> m_values;
    QPointer<AlertView> m_warning;
};

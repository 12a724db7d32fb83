#pragma once

#include "app/BVBaseViewController.h"

#include <QVariant>

class QLabel;
class QLineEdit;

// "转账支付": pays a merchant a number of Vek币 the member types. Only a
// whole, positive number of coins goes out; an accepted transfer lowers the
// cached balance (never below zero) and returns to the merchant page.
class TransferPaymentViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit TransferPaymentViewController(QObject *parent = nullptr);

    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString &name) { m_businessName = name; }
    QVariant businessId() const { return m_businessId; }
    void setBusinessId(const QVariant &id) { m_businessId = id; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void textChangeValue();
    void immediateBtnClick();
    void requestDirectPay();

    // The yuan of the whole coins a text begins with, four decimals ("12345" →
    // "1.2345", "99999999" → "9999.9999").
    static QString yuanText(const QString &coins);
    // A whole, positive number of coins that a 64-bit count holds.
    static bool isValidAmount(const QString &coins);

    QLineEdit *textFiled() const { return m_textFiled; }
    QLabel *RMBLa() const { return m_RMBLa; }
    QLabel *vekMoneyLab() const { return m_vekMoneyLab; }

private:
    void showBalance();
    void directPayDone(const QVariant &answer, const QString &amount);

    QString m_businessName;
    QVariant m_businessId;
    QLineEdit *m_textFiled = nullptr;
    QLabel *m_RMBLa = nullptr;
    QLabel *m_vekMoneyLab = nullptr;
    QPointer<QPushButton> m_payButton;
};

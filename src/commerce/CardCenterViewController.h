#pragma once

#include "app/BVBaseViewController.h"

#include <QList>
#include <QPointer>

#include <QLabel>
class QLineEdit;
class StateButton;

// "充值中心": buys Vek币 for money through the payment service. The member
// types an amount in yuan; the back end gives an order number; the order is
// signed with the merchant key of the settings and handed to the payment kit.
// Without a key that signs, nothing goes to the kit.
class CardCenterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScheme = QStringLiteral("Korvel");
    static inline const QString kOrderFailed = QStringLiteral("生成订单失败,请重试");

    explicit CardCenterViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QString vekMoney() const { return m_vekMoney; }
    void setVekMoney(const QString &money);

    // The most one recharge buys, in yuan.
    static constexpr qint64 kMaxYuan = 1000000;

    // Whether a text is an amount the field holds: digits and at most one
    // point, not starting with it, four decimals at most, no more than
    // 1,000,000 yuan.
    static bool isAcceptableAmount(const QString &text);
    // The whole coins an amount in yuan buys, read exactly (0 for a text that is no amount).
    static qint64 coinsForAmount(const QString &text);

    void addtextFiled();
    void chooessbankButton(StateButton *button);
    void comfybutton();
    void payOrderWithMoney(const QString &money);
    // Signs the order and hands it to the payment kit; false when it could not.
    bool appPayWitMoney(const QString &money, const QString &order);
    static int countOfChar(const QString &character, const QString &text);
    static int digitsAfterDotOfString(const QString &text);

    QLineEdit *amountField() const { return m_amountField; }
    QLabel *coinsLabel() const { return m_coinsLabel; }
    QLabel *moneyLabel() const { return m_moneyLabel; }
    QList<StateButton *> methodButtons() const { return m_methods; }

private:
    void orderDone(const QVariant &answer, const QString &money, const OneTap &tap);
    void orderFailed();

    QString m_vekMoney;
    // The stored balance the balance label stands for.
    QVariant m_balanceShown;
    QPointer<QLabel> m_moneyLabel;
    QLineEdit *m_amountField = nullptr;
    QLabel *m_coinsLabel = nullptr;
    QList<StateButton *> m_methods;
    QPointer<QPushButton> m_confirmButton;
};

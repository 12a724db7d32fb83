#pragma once

#include "app/BVBaseViewController.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "确认支付": buys a number of one package with Vek币. The quantity takes
// whole numbers from 1, by the plus and minus buttons or typed, and every
// change recomputes the totals, so the amounts shown are the amounts sent. An
// accepted purchase lowers the cached balance by the coins it cost.
class ConfirmPayViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kMaxQuantity = 9999;

    explicit ConfirmPayViewController(QObject *parent = nullptr);

    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString &name) { m_businessName = name; }
    QVariantMap dic() const { return m_dic; }
    void setDic(const QVariantMap &dic) { m_dic = dic; }

    void viewDidLoad() override;
    void addBtn();
    void subtractionBtn();
    void immediateClick();
    void requestDirectPay();

    QLineEdit *numTF() const { return m_numTF; }
    QLabel *sumLa() const { return m_sumLa; }
    QLabel *RMBLa() const { return m_RMBLa; }
    QLabel *unitPriceLabel() const { return m_unitLabel; }
    QString vekStr() const { return m_vekStr; }
    QString RMBStr() const { return m_RMBStr; }
    QPushButton *payButton() const { return m_payButton; }

private:
    // The coins the accepted purchase cost, as sent.
    void directPayDone(const QVariant &answer, const QString &coins);
    void quantityEdited();
    void updateTotals(qint64 quantity);

    QString m_businessName;
    QVariantMap m_dic;
    QLineEdit *m_numTF = nullptr;
    QLabel *m_sumLa = nullptr;
    QLabel *m_RMBLa = nullptr;
    QLabel *m_unitLabel = nullptr;
    QPointer<QPushButton> m_payButton;
    // The last purchase's hold on the pay button.
    std::optional<OneTap> m_purchase;
    QString m_vekStr;
    QString m_RMBStr;
};

/*
 * Declares the merchant-joining screen: the submit entry point that validates and sends the form,
 * the focus hooks that toggle the description placeholder, and accessors that reach each input.
 */
#pragma once

#include "app/BVBaseViewController.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "商家加盟": the joining rules and a form a merchant fills to apply.
class SellJoinViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit SellJoinViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    void rigjtButtom();
    void buinessJoinWith(const QString &name, const QString &contact, const QString &phone,
                         const QString &description);
    void textViewDidBeginEditing();
    void textViewDidEndEditing();

    QLineEdit *nameField() const { return m_fields.value(0); }
    QLineEdit *contactField() const { return m_fields.value(1); }
    QLineEdit *phoneField() const { return m_fields.value(2); }
    QPlainTextEdit *textview() const { return m_textview; }
    QLabel *lebelText() const { return m_lebelText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void joinDone(const QVariant &answer);
    void refuse(const QString &message);

    // Filled in viewDidLoad in the order name, contact, phone. The three accessors read it by
    // index, so they return null until then.
    QList<QLineEdit *> m_fields;
    QPlainTextEdit *m_textview = nullptr;
    QLabel *m_lebelText = nullptr;
    QPointer<QPushButton> m_submitButton;
};

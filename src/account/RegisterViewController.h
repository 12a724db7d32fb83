#pragma once

#include "app/BVBaseViewController.h"
#include "platform/StateButton.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class Countdown;
struct NetworkError;

// Sign-up with a mainland mobile number, the SMS code, a password typed twice
// and an optional inviter. The back end hands the code to the app, which
// compares the typed code before sending the registration.
class RegisterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit RegisterViewController(QObject *parent = nullptr);
    ~RegisterViewController() override;

    void viewDidLoad() override;

    void identifyingButton();
    void requestSendMassage(const QString &phone);
    void run();
    void rightBarbutton();
    bool panDuanTextFiled();
    void requestRegistWith(const QString &phone, const QString &code, const QString &pass,
                           const QString &recomend);
    void buttonClick(StateButton *button);
    void severbutton();
    void leftNavItemClick() override;

    void sendMassageDone(const QVariant &answer);
    void sendMassageFailed(const NetworkError &error);
    void registDone(const QVariant &answer, const OneTap &tap);

    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    int time() const { return m_time; }
    bool isCountingDown() const { return m_timer != nullptr; }

private:
    QLineEdit *field(int i) const { return m_fields.value(i); }
    void stopTimer();

    QList<QPointer<QLineEdit>> m_fields;
    QPointer<StateButton> m_codeButton;
    QPointer<StateButton> m_termsBox;
    QPointer<QPushButton> m_confirmButton;
    QString m_valiadCode = QStringLiteral("");
    QString m_type;
    // The resend wait, on the monotonic clock: each step reads what is left.
    Countdown *m_timer = nullptr;
    // A running countdown keeps the screen until it has run out.
    KeepAlive m_timerHold;
    int m_time = 60;
};

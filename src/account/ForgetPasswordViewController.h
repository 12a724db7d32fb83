#pragma once

#include "app/BVBaseViewController.h"
#include "platform/StateButton.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class Countdown;
struct NetworkError;

// Password reset for a member who is not logged in: an SMS code to the phone,
// then phone, code and new password to the back end.
class ForgetPasswordViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit ForgetPasswordViewController(QObject *parent = nullptr);
    ~ForgetPasswordViewController() override;

    void viewDidLoad() override;

    void identifyingButton();
    void startSendMsgTimer();
    void requestSendMassage(const QString &phone);
    void run();
    void rightBarbutton();
    void requestForgetPassWord(const QString &phone, const QString &code, const QString &newPassWord);

    void sendMassageDone(const QVariant &answer);
    void forgetPassWordDone(const QVariant &answer);

    int time() const { return m_time; }
    bool isCountingDown() const { return m_timer != nullptr; }

private:
    QLineEdit *field(int tag) const;
    void stopTimer();

    QList<QPointer<QLineEdit>> m_fields;
    QPointer<StateButton> m_codeButton;
    // The code as the last answer carried it; invalid before any answer.
    QVariant m_data;
    // The resend wait, on the monotonic clock: each step reads what is left.
    Countdown *m_timer = nullptr;
    KeepAlive m_timerHold;
    int m_time = 0;
};

#pragma once

#include "app/BVBaseViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>

struct NetworkError;

// The login screen: the window root whenever nobody is logged in. Sends phone
// and password, stores the member on success and pushes the drawer container.
class LoginViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loginButton();
    void forgrtPassButton();
    void registButton();
    void pushToRegister();
    void resqusetLoginWithUSerName(const QString &phone, const QString &password, const QString &lat,
                                   const QString &lng, bool isAutoLogin);
    static bool isValidatePassword(const QString &password);

    void loginDone(const QVariant &answer);
    void loginFailed(const NetworkError &error);

    QLineEdit *phoneField() const { return m_phoneField; }
    QLineEdit *passwordField() const { return m_passwordField; }

private:
    QPointer<QLineEdit> m_phoneField;
    QPointer<QLineEdit> m_passwordField;
    // The position as it stood when the view loaded; a later fix is not sent.
    QString m_lat;
    QString m_lng;
};

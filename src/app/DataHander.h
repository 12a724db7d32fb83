#pragma once

#include "net/RequestIndicator.h"
#include "platform/ProgressHud.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QWidget;

// Owner of the one global "loading..." indicator that every request shows and
// hides, and maker of the per-view indicators of the login screen.
class DataHander : public QObject, public RequestIndicator
{
    Q_OBJECT
public:
    static DataHander *sharedDataHander();

    void requestShowsIndicator() override { showDlg(); }
    void requestEnded() override { hideDlg(); }

    // These three may be called from any thread; the work runs on the main queue in call order.
    void showDlg();
    void hideDlg();
    void showHUDToView(QWidget *view);

    void showHUDToView(QWidget *view, const QString &text);
    void hiddenHUDToView(QWidget *view);

    ProgressHud *globalIndicator() const { return m_globalIndicator; }
    void setGlobalIndicator(ProgressHud *indicator) { m_globalIndicator = indicator; }

    // Carried fields that no screen reads; kept so the record stays whole. strPassd
    // is held only in memory: it is never logged, written or shown.
    bool isNeed() const { return m_isNeed; }
    void setIsNeed(bool value) { m_isNeed = value; }
    QString strJob() const { return m_strJob; }
    void setStrJob(const QString &value) { m_strJob = value; }
    QString strUserId() const { return m_strUserId; }
    void setStrUserId(const QString &value) { m_strUserId = value; }
    QString strGongsi() const { return m_strGongsi; }
    void setStrGongsi(const QString &value) { m_strGongsi = value; }
    QString strUser() const { return m_strUser; }
    void setStrUser(const QString &value) { m_strUser = value; }
    QString strPassd() const { return m_strPassd; }
    void setStrPassd(const QString &value) { m_strPassd = value; }
    QString strCompany() const { return m_strCompany; }
    void setStrCompany(const QString &value) { m_strCompany = value; }
    QString strDepartment() const { return m_strDepartment; }
    void setStrDepartment(const QString &value) { m_strDepartment = value; }
    QString headImgUrl() const { return m_headImgUrl; }
    void setHeadImgUrl(const QString &value) { m_headImgUrl = value; }
    QString strId() const { return m_strId; }
    void setStrId(const QString &value) { m_strId = value; }
    QString strNickname() const { return m_strNickname; }
    void setStrNickname(const QString &value) { m_strNickname = value; }
    QString status() const { return m_status; }
    void setStatus(const QString &value) { m_status = value; }
    QString strTelephone() const { return m_strTelephone; }
    void setStrTelephone(const QString &value) { m_strTelephone = value; }
    QVariantMap cargoDicData() const { return m_cargoDicData; }
    void setCargoDicData(const QVariantMap &value) { m_cargoDicData = value; }

private:
    DataHander() = default;
    void showGlobal(QWidget *target);
    QPointer<ProgressHud> m_globalIndicator;
    bool m_isNeed = false;
    QString m_strJob;
    QString m_strUserId;
    QString m_strGongsi;
    QString m_strUser;
    QString m_strPassd;
    QString m_strCompany;
    QString m_strDepartment;
    QString m_headImgUrl;
    QString m_strId;
    QString m_strNickname;
    QString m_status;
    QString m_strTelephone;
    QVariantMap m_cargoDicData;
};

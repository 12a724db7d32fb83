#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class ProgressHud;
class QWidget;

// Owner of the one global "loading..." indicator that every request shows and
// hides, and maker of the per-view indicators of the login screen.
class DataHander : public QObject
{
    Q_OBJECT
public:
    static DataHander *sharedDataHander();

    // These three may be called from any thread; the work runs on the main queue in call order.
    void showDlg();
    void hideDlg();
    void showHUDToView(QWidget *view);

    void showHUDToView(QWidget *view, const QString &text);
    void hiddenHUDToView(QWidget *view);

    ProgressHud *globalIndicator() const { return m_globalIndicator; }

    // Carried fields that no screen reads; kept so the record stays whole.
    bool isNeed() const { return m_isNeed; }
    void setIsNeed(bool v) { m_isNeed = v; }
    QString strJob, strUserId, strGongsi, strUser, strCompany, strDepartment, headImgUrl, strId, strNickname,
        status, strTelephone;
    QVariantMap cargoDicData;

private:
    DataHander() = default;
    void showGlobal(QWidget *target);
    QPointer<ProgressHud> m_globalIndicator;
    bool m_isNeed = false;
};

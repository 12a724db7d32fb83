/*
 * Declares the guess-the-advertisement screen. Callers set the task id and amount before the view
 * loads, viewDidLoad builds the card and requests the task, and the answer field is held weakly so
 * it reads null once destroyed.
 */
#pragma once

#include "app/BVBaseViewController.h"

#include <QPointer>

#include <QLineEdit>

// "广告猜猜看": a sample guess-the-advertisement task with an answer field.
class AdversirtViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    // Scroll content height that viewDidLoad gives the content view.
    static constexpr int kContentHeight = 604;

    explicit AdversirtViewController(QObject *parent = nullptr);

    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }
    QString vekMoney() const { return m_vekMoney; }
    void setVekMoney(const QString &vekMoney) { m_vekMoney = vekMoney; }
    QLineEdit *textFiled() const { return m_textFiled; }

    void viewDidLoad() override;
    void requesttaskDetailwith(const QString &taskId);
    void comfyButon();
    void nextButton();

    // The sample advertisement text.
    static QString sampleText();

private:
    void taskDetailDone(const QVariant &answer);

    QString m_taskID;
    QString m_vekMoney;
    QPointer<QLineEdit> m_textFiled;
};

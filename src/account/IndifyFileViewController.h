#pragma once

#include "SGPopSelectView.h"
#include "app/BVBaseViewController.h"
#include "platform/ImagePicker.h"
#include "platform/StateButton.h"
#include <QLabel>
#include <QLineEdit>

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QVariant>

struct NetworkError;

// Profile completion, which a new member fills in before using the app: head
// picture, nickname, birthday, gender and interests. Leaving it before the
// profile is complete logs the member out.
class IndifyFileViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit IndifyFileViewController(QObject *parent = nullptr);
    ~IndifyFileViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftNavItemClick() override;

    QString userid() const { return m_userid; }
    void setUserid(const QString &userid) { m_userid = userid; }

    // Picture choice and the picked picture.
    void addHeadButton();
    void didFinishPickingImage(const QImage &image);
    // The size a picked picture is uploaded at: its longer side at most 800
    // points, a square one as it is.
    static QSizeF uploadSize(const QSizeF &size);
    void uploadDone(const QVariant &answer, int pick, const QImage &preview);
    void uploadFailed(int pick);

    void birthdayButton(int tag);
    void sexButton(StateButton *button);
    void interestButton(StateButton *button);
    void completeButton();
    void completeDone(const QVariant &answer);

    QStringList selections() const { return m_selections; }
    QStringList sconedselections() const { return m_sconedselections; }
    QStringList threeselections() const { return m_threeselections; }
    SGPopSelectView *popView() const { return m_popView; }
    QString imageurl() const { return m_imageurl; }
    QStringList tempArray() const { return m_tempArray; }
    StateButton *addheadbutton() const { return m_addheadbutton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nicknameEdited(const QString &text);

    QString m_userid;
    QPointer<StateButton> m_addheadbutton;
    QString m_imageurl;
    QPointer<QLineEdit> m_textFile;
    QPointer<QLabel> m_timeyearLabel;
    QPointer<QLabel> m_timeMothLabel;
    QPointer<QLabel> m_timedayLabel;
    QStringList m_selections;
    QStringList m_sconedselections;
    QStringList m_threeselections;
    QPointer<SGPopSelectView> m_popView;
    QPointer<StateButton> m_manbutton;
    QPointer<StateButton> m_womanbutton;
    QPointer<StateButton> m_completeButton;
    QList<QPointer<StateButton>> m_sexArray;
    QStringList m_Array;
    QList<QPointer<StateButton>> m_instuerArray;
    QStringList m_tempArray;
    // Each pick gets the next number; only the latest pick's upload counts.
    int m_pick = 0;
    // The nickname as it stood before the edit in progress, and its selection.
    QString m_nicknameBefore;
    int m_nicknameSelectionBefore = 0;
};

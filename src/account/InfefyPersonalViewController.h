/*
 * Declares the profile editor screen: a base view controller that also acts as a drop-list
 * delegate and as the delegate of the selected-picture thumbnails. A caller hands it the current
 * picture addresses and the main-picture position through setPushImageArray and setSelectedHeadImg
 * before pushing it, as the member page does. The picture slots, birthday labels, list choices and
 * submit path all work on one set of fields, with four per-slot image addresses kept next to the
 * thumbnail and add-button lists. Widgets are held through QPointer, so one destroyed elsewhere
 * reads back as null instead of dangling.
 */
#pragma once

#include "SGPopSelectView.h"
#include "UserDetail.h"
#include "app/BVBaseViewController.h"
#include "app/DropList.h"
#include "app/ZYSelectedImageView.h"
#include "platform/StateButton.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// The profile editor of the logged-in member: up to four pictures with a main
// one, nickname, birthday and the free-text details, sent together by "提交修改".
class InfefyPersonalViewController : public BVBaseViewController,
                                     public DropListDelegate,
                                     public ZYSelectedImageViewDelegate
{
    Q_OBJECT
public:
    explicit InfefyPersonalViewController(QObject *parent = nullptr);
    ~InfefyPersonalViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Picture addresses in the order the caller gave them, stored and returned as they are.
    QStringList pushImageArray() const { return m_pushImageArray; }
    void setPushImageArray(const QStringList &images) { m_pushImageArray = images; }
    // Main-picture position as text; the member page passes the imgisnum value of its last detail
    // answer here.
    QString selectedHeadImg() const { return m_selectedHeadImg; }
    void setSelectedHeadImg(const QString &position) { m_selectedHeadImg = position; }
    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }
    QString vekMoney() const { return m_vekMoney; }
    void setVekMoney(const QString &value) { m_vekMoney = value; }
    QString type() const { return m_type; }
    void setType(const QString &value) { m_type = value; }
    UserDetail userdetail() const { return m_userdetail; }
    void setUserdetail(const UserDetail &value) { m_userdetail = value; }
    QStringList imageUrlAry() const { return m_imageUrlAry; }
    QStringList selections() const { return m_selections; }
    QStringList sconedselections() const { return m_sconedselections; }
    QStringList threeselections() const { return m_threeselections; }

    // The star sign of a month and day, kept in constell; an error text for an
    // impossible date, which leaves constell alone.
    QString getAstroWithMonth(int month, int day);
    QString constell() const { return m_constell; }
    void textFieldTextLengthLimit(QLineEdit *field);

    // Picture slots.
    void addButton(int tag);
    void didFinishPickingImage(const QImage &image);
    void uploadDone(const QVariant &answer, const QImage &image);
    // Override of the ZYSelectedImageViewDelegate hook, reached when a thumbnail's exit button is
    // pressed.
    void selectedImageViewDidClickedExitButton(ZYSelectedImageView *view) override;
    void setImages();
    void refreshSelectedImageView();
    void stateButton(StateButton *button);
    QString image(int slot) const;

    void birthdayButton(int tag);
    void listButton(StateButton *button);
    // Override of the DropListDelegate hook, which reports a pick as a list number and a row.
    void segmentIndex(int listNumber, int row) override;

    void detailDone(const QVariant &answer);
    void submitButton();
    void submitDone(const QVariant &answer);

    SGPopSelectView *popView() const { return m_popView; }
    DropList *drop() const { return m_drop; }
    QList<ZYSelectedImageView *> seletedImageViews() const;
    StateButton *selectBtn() const { return m_selectBtn; }
    QString stringImage() const { return m_stringImage; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeThumbnail(int slot, ZYSelectedImageView *thumbnail, int size);
    void selectHeadButton(int tag);
    QLineEdit *detailField(int tag) const;

    QStringList m_pushImageArray;
    QString m_selectedHeadImg;
    QString m_taskID;
    QString m_vekMoney;
    QString m_type;
    UserDetail m_userdetail;

    // One add button per picture slot; an entry turns null if its button is deleted elsewhere.
    QList<QPointer<StateButton>> m_addBtnArr;
    QList<QPointer<ZYSelectedImageView>> m_seletedImageViewsArray;
    QStringList m_imageUrlAry;
    // Four address slots, one for each of the four pictures the editor allows.
    QString m_image[4];
    int m_buttonIndexPath = 0;
    QList<QPointer<StateButton>> m_stateArray;
    QPointer<StateButton> m_selectBtn;
    QString m_stringImage;
    QPointer<QLineEdit> m_nickFiled;
    QPointer<QLabel> m_timeyearLabel;
    QPointer<QLabel> m_timeMothLabel;
    QPointer<QLabel> m_timedayLabel;
    QStringList m_selections;
    QStringList m_sconedselections;
    QStringList m_threeselections;
    QPointer<SGPopSelectView> m_popView;
    // Detail fields of the form, held weakly like every other widget here.
    QList<QPointer<QLineEdit>> m_textArray;
    QPointer<StateButton> m_jobBtn;
    QPointer<QLabel> m_jobLa;
    QPointer<StateButton> m_loveBtn;
    QPointer<QLabel> m_loveLa;
    QPointer<QLineEdit> m_loveField;
    QPointer<DropList> m_drop;
    QPointer<QWidget> m_detailsPanel;
    QPointer<QPushButton> m_submit;
    QString m_name;
    UserDetail m_object;
    QString m_constell;
    QStringList m_detailArray;
    // Set while an input method is composing text in the nickname field.
    bool m_composing = false;
};

#pragma once

#include "app/BVBaseViewController.h"
#include "app/ZYSelectedImageView.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

class ImagePicker;
class StateButton;

// Publishing a post: a text and one to six pictures. Each picture is scaled,
// written to a file and uploaded the moment it is picked; publishing then sends
// the text and the uploaded pictures' addresses. The day's first post earns
// coins. Done, the screen returns to the first screen of its stack.
class PublishPelmoViewController : public BVBaseViewController, public ZYSelectedImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaxPictures = 6;
    // Texts are counted in units: a code unit below 128 is one, any other two.
    static constexpr int kMaxUnits = 279;
    static constexpr int kLongestSide = 800;
    static constexpr int kActionSheetTag = 255;

    explicit PublishPelmoViewController(QObject *parent = nullptr);

    // Inputs: the feed's segment when the feed opens it, "96" from the task centre.
    int selected() const { return m_selected; }
    void setSelected(int selected) { m_selected = selected; }
    QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID) { m_taskID = taskID; }

    QString userID() const { return m_userID; }
    QString imageHead() const { return m_imageHead; }
    QString sexNum() const { return m_sexNum; }
    QStringList imageUrlAry() const { return m_imageUrlAry; }
    QStringList simageUrlAry() const { return m_simageUrlAry; }
    QList<ZYSelectedImageView *> seletedImageViewsArray() const;
    QPlainTextEdit *textView() const { return m_text; }
    QWidget *panel() const { return m_panel; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *publishButton() const { return m_publishButton; }

    // Life cycle
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initPublish();

    // Editing
    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    static int unicodeLengthOfString(const QString &text);

    // Pictures
    void imageButton();
    void actionSheetClickedButtonAtIndex(const QString &title);
    void imagePickerController(ImagePicker *picker, const QImage &image);
    void imageWithImage(const QImage &image, ImagePicker *picker);
    // The size a picked picture is uploaded at: its longer side at most 800.
    static QSize uploadSize(const QSize &picked);
    void refreshSelectedImageView();
    void selectedImageViewDidClickedExitButton(ZYSelectedImageView *view) override;

    // Publishing
    // The first failing check's alert text, or a null text when all pass.
    QString validateInfo();
    void normalBtnClick();
    void uploadMessWithHeadImage(const QString &headImage, const QString &member, const QString &nickName,
                                 const QString &sex, const QStringList &imageAry,
                                 const QStringList &simageAry, const QString &content,
                                 const QString &anonymous, const QString &appointments);
    void popPublishViewController();
    void leftNavItemClick() override;

private:
    using BVBaseViewController::imageWithImage;
    void personalCenterDone(const QVariant &answer);
    void uploadDone(const QVariant &answer, int pick, const QImage &picture);
    void publishDone(const QVariant &answer);
    void showWarning(const QString &text);

    int m_selected = 0;
    QString m_taskID;
    QString m_userID;
    QString m_imageHead;
    QString m_sexNum;
    QStringList m_imageUrlAry;
    QStringList m_simageUrlAry;
    QList<QPointer<ZYSelectedImageView>> m_seletedImageViewsArray;
    QPointer<QWidget> m_panel;
    QPointer<QPlainTextEdit> m_text;
    QPointer<QLabel> m_placeholder;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_publishButton;
    // Counts picks: only the newest pick's upload adds a picture.
    int m_pick = 0;
};

#pragma once

#include "app/BVBaseViewController.h"

#include <QImage>
#include <QPointer>
#include <QVariant>

class ImagePicker;
class QLabel;
class QPlainTextEdit;
class StateButton;

// Feedback to the operators: a text of at least 15 characters and, if the
// member likes, one screenshot from the album.
class IdeaViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kMinimumLength = 15;

    explicit IdeaViewController(QObject *parent = nullptr);
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Submits the feedback.
    void rigjtButtom();
    // Opens the album picker.
    void addImageButotn();
    void imagePickerController(ImagePicker *picker, const QImage &image);
    // Shows, scales, stores and uploads the picked picture.
    void imageWithImage(const QImage &image, ImagePicker *picker);
    void textViewDidBeginEditing();

    void requestuploedImageWith(const QString &path);
    void requestOrderDetaileWith(const QString &memberId, const QString &content, const QString &imageUrl);

    QString imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QString &imageUrl) { m_imageUrl = imageUrl; }

private:
    using BVBaseViewController::imageWithImage;
    void uploadDone(const QVariant &answer, int pick);
    void feedbackDone(const QVariant &answer);

    QString m_imageUrl;
    QPointer<StateButton> m_addButton;
    QPointer<QPushButton> m_submitButton;
    QPointer<QPlainTextEdit> m_textView;
    QPointer<QLabel> m_placeholder;
    // Counts picks, so that only the newest picture's upload names the screenshot.
    int m_pick = 0;
};

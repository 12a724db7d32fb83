#pragma once

#include "MessageModel.h"
#include "platform/PhotoBrowserController.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>

class NavigationController;

// One for the whole run: it keeps the voice message that plays (at most one at
// a time) and shows chat pictures in a photo browser presented over the app.
class MessageReadManager : public QObject, public PhotoBrowserController::Delegate
{
    Q_OBJECT
public:
    using UpdateViewCompletion =
        std::function<void(const MessageModelPtr &previous, const MessageModelPtr &current)>;

    static MessageReadManager *defaultManager();
    // Forgets the record and the photos (a new test, a new member).
    void reset();

    PhotoBrowserController *photoBrowser();
    // Made once; each time it is asked for, the browser shows the current photos.
    NavigationController *photoNavigationController();
    QWidget *keyWindow();
    MessageModelPtr audioMessageModel() const { return m_audioMessageModel; }
    QList<PhotoBrowserController::Photo> photos() const { return m_photos; }

    // Pictures (QImage) or picture addresses (QUrl), in order; other elements
    // are left out. An empty list shows the photos of the last time.
    void showBrowserWithImages(const QVariantList &images);

    // Starts or stops the record's playing state: answers true when it should
    // now play, false when it was playing and is stopped now (or is no voice).
    bool prepareMessageAudioModel(const MessageModelPtr &model, const UpdateViewCompletion &completion);
    // The record that was playing, now stopped, or none.
    MessageModelPtr stopMessageAudioModel();

    int numberOfPhotosInPhotoBrowser(PhotoBrowserController *browser) override;
    std::optional<PhotoBrowserController::Photo> photoAtIndex(PhotoBrowserController *browser,
                                                              int index) override;

private:
    MessageReadManager() = default;

    QPointer<PhotoBrowserController> m_photoBrowser;
    QPointer<NavigationController> m_photoNavigationController;
    QPointer<QWidget> m_keyWindow;
    MessageModelPtr m_audioMessageModel;
    QList<PhotoBrowserController::Photo> m_photos;
};

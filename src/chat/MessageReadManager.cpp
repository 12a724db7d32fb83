/*
 * A process-wide helper for reading chat media. It acts as the data source of a lazily built photo
 * browser, presents that browser from the window's root controller, and tracks the one voice
 * message marked as playing. prepareMessageAudioModel and stopMessageAudioModel toggle that
 * record's isPlaying flag, which shows on every row sharing the record. reset drops all of this
 * state.
 */
#include "MessageReadManager.h"

#include "kits/Kits.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QImage>
#include <QMutex>
#include <QUrl>

MessageReadManager *MessageReadManager::defaultManager()
{
    // Created once under a mutex and never deleted.
    static QMutex lock;
    static MessageReadManager *manager = nullptr;
    QMutexLocker locker(&lock);
    if (!manager)
        manager = new MessageReadManager;
    return manager;
}

void MessageReadManager::reset()
{
    m_audioMessageModel.reset();
    m_photos.clear();
    // Deleting through the QPointers nulls them, so the next accessor builds fresh objects;
    // deleting a null pointer does nothing.
    delete m_photoNavigationController.data();
    delete m_photoBrowser.data();
    m_keyWindow = nullptr;
}

PhotoBrowserController *MessageReadManager::photoBrowser()
{
    if (!m_photoBrowser) {
        auto *browser = new PhotoBrowserController(this, this);
        browser->displayActionButton = true;
        browser->displayNavArrows = true;
        browser->displaySelectionButtons = false;
        browser->alwaysShowControls = false;
        browser->zoomPhotosToFill = true;
        browser->enableGrid = false;
        browser->startOnGrid = false;
        browser->setCurrentPhotoIndex(0);
        browser->setKeptByOwner(true);
        m_photoBrowser = browser;
    }
    return m_photoBrowser;
}

NavigationController *MessageReadManager::photoNavigationController()
{
    if (!m_photoNavigationController) {
        auto *nav = new NavigationController(photoBrowser(), this);
        nav->setKeptByOwner(true);
        m_photoNavigationController = nav;
    }
    // Reloaded on every call so that the browser reflects the current m_photos.
    photoBrowser()->reloadData();
    return m_photoNavigationController;
}

QWidget *MessageReadManager::keyWindow()
{
    if (!m_keyWindow)
        m_keyWindow = &Window::shared();
    return m_keyWindow;
}

void MessageReadManager::showBrowserWithImages(const QVariantList &images)
{
    // An empty list keeps the previous photos; entries that are neither an image nor a URL are
    // skipped, so later indices shift past them.
    if (!images.isEmpty()) {
        m_photos.clear();
        for (const QVariant &v : images) {
            if (v.typeId() == QMetaType::QImage)
                m_photos.append({v.value<QImage>(), QUrl()});
            else if (v.typeId() == QMetaType::QUrl)
                m_photos.append({QImage(), v.toUrl()});
        }
    }
    NavigationController *nav = photoNavigationController();
    photoBrowser()->setCurrentPhotoIndex(0);
    if (ViewController *root = Window::shared().rootViewController())
        root->presentViewController(nav, true);
}

bool MessageReadManager::prepareMessageAudioModel(const MessageModelPtr &model,
                                                  const UpdateViewCompletion &completion)
{
    if (!model || model->type != ChatMessage::Voice)
        return false;
    const MessageModelPtr previous = m_audioMessageModel;
    m_audioMessageModel = model;
    // Tapping the message that is already playing stops it: completion gets no new model and false
    // is returned.
    if (model->isPlaying) {
        model->isPlaying = false;
        m_audioMessageModel.reset();
        Kits::messaging().stopPlaying();
        if (completion)
            completion(previous, nullptr);
        return false;
    }
    model->isPlaying = true;
    // Only one message stays marked as playing: the previous one is switched off.
    if (previous && previous != model)
        previous->isPlaying = false;
    if (!model->isPlayed) {
        model->isPlayed = true;
        ChatMessage &message = model->message;
        // Saved only when the message has an extension that still says not played;
        // MessageModelManager gives each voice message one on its first build.
        if (message.hasExtension && !message.extension.value(QStringLiteral("isPlayed")).toBool()) {
            message.extension.insert(QStringLiteral("isPlayed"), true);
            Kits::messaging().saveExtension(message);
        }
    }
    if (completion)
        completion(previous, model);
    // True only when this model is now marked as playing; this method never starts the audio
    // itself.
    return true;
}

MessageModelPtr MessageReadManager::stopMessageAudioModel()
{
    MessageModelPtr answer;
    if (m_audioMessageModel && m_audioMessageModel->type == ChatMessage::Voice) {
        // answer is set only if the model was playing; the tracked model is cleared either way.
        if (m_audioMessageModel->isPlaying)
            answer = m_audioMessageModel;
        m_audioMessageModel->isPlaying = false;
        m_audioMessageModel.reset();
    }
    return answer;
}

int MessageReadManager::numberOfPhotosInPhotoBrowser(PhotoBrowserController *)
{
    return int(m_photos.size());
}

std::optional<PhotoBrowserController::Photo> MessageReadManager::photoAtIndex(PhotoBrowserController *,
                                                                              int index)
{
    // An out-of-range index gives no photo rather than reaching at().
    if (index < 0 || index >= m_photos.size())
        return std::nullopt;
    return m_photos.at(index);
}

#pragma once

#include "ViewController.h"

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <optional>

class ImageView;
class QLabel;
class QPushButton;

// Full-screen photos, one at a time, with arrows to the neighbours and an
// action button that saves the shown photo to the Pictures folder. The photos
// come from a delegate; the browser asks again on reloadData().
class PhotoBrowserController : public ViewController
{
    Q_OBJECT
public:
    struct Photo
    {
        QImage image; // shown as is, or
        QUrl url;     // loaded (http/https only)
    };
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual int numberOfPhotosInPhotoBrowser(PhotoBrowserController *browser) = 0;
        virtual std::optional<Photo> photoAtIndex(PhotoBrowserController *browser, int index) = 0;
    };

    explicit PhotoBrowserController(Delegate *delegate, QObject *parent = nullptr);

    // Settings, read when the view is built.
    bool displayActionButton = true;
    bool displayNavArrows = true;
    bool displaySelectionButtons = false;
    bool alwaysShowControls = false;
    bool zoomPhotosToFill = true;
    bool enableGrid = false;
    bool startOnGrid = false;

    void setCurrentPhotoIndex(int index);
    int currentIndex() const { return m_index; }
    int photoCount() const { return m_count; }
    void reloadData();
    void showNextPhoto();
    void showPreviousPhoto();
    // The photo shown now, as drawn.
    QImage currentImage() const;

    void viewDidLoad() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void showPhoto();
    void saveCurrentPhoto();

    Delegate *m_delegate;
    int m_index = 0;
    int m_count = 0;
    ImageView *m_imageView = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};

/*
 * Builds a black full-screen view with an image view, a counter label, optional previous and next
 * buttons, a Done button and an optional Save button, then asks the delegate how many photos there
 * are. The settings fields are read only in viewDidLoad. reloadData and setCurrentPhotoIndex
 * adjust the index and call showPhoto only once the view is loaded. showPhoto lays out the
 * widgets, updates the counter and title, sets the image or starts a URL load, and enables the
 * arrows. Resizes of the view relay out through the event filter. Saving encodes the shown image
 * as JPEG into a new file in the Pictures folder, and logs and toasts on failure.
 */
#include "PhotoBrowserController.h"

#include "ActionSheet.h"
#include "Clock.h"
#include "ImageView.h"
#include "PlatformLog.h"
#include "PrivateFiles.h"
#include "Toast.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

PhotoBrowserController::PhotoBrowserController(Delegate *delegate, QObject *parent)
    : ViewController(parent), m_delegate(delegate)
{}

void PhotoBrowserController::viewDidLoad()
{
    QWidget *v = view();
    v->setObjectName(QStringLiteral("photoBrowser"));
    // The view gets its size when it is shown, after it is built.
    v->installEventFilter(this);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Qt::black);
    v->setPalette(pal);
    v->setAutoFillBackground(true);
    m_imageView = new ImageView(v);
    m_imageView->setObjectName(QStringLiteral("photoBrowserImage"));
    m_imageView->setContentMode(zoomPhotosToFill ? ImageView::ContentMode::AspectFit
                                                 : ImageView::ContentMode::Center);
    m_counter = new QLabel(v);
    m_counter->setObjectName(QStringLiteral("photoBrowserCounter"));
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setStyleSheet(QStringLiteral("color: white;"));
    // When this is off, m_previous and m_next stay null, and layOut and showPhoto skip them.
    if (displayNavArrows) {
        m_previous = new QPushButton(QStringLiteral("‹"), v);
        m_previous->setObjectName(QStringLiteral("photoBrowserPrevious"));
        m_previous->setAccessibleName(QStringLiteral("上一张"));
        m_next = new QPushButton(QStringLiteral("›"), v);
        m_next->setObjectName(QStringLiteral("photoBrowserNext"));
        m_next->setAccessibleName(QStringLiteral("下一张"));
        for (QPushButton *b : {m_previous, m_next})
            b->setStyleSheet(
                QStringLiteral("color: white; background: transparent; border: none; font-size: 28px;"));
        connect(m_previous, &QPushButton::clicked, this, &PhotoBrowserController::showPreviousPhoto);
        connect(m_next, &QPushButton::clicked, this, &PhotoBrowserController::showNextPhoto);
    }
    auto *done = new QPushButton(QStringLiteral("完成"));
    done->setObjectName(QStringLiteral("photoBrowserDone"));
    done->setFlat(true);
    done->setStyleSheet(QStringLiteral("color: white;"));
    connect(done, &QPushButton::clicked, this, [this] { dismissViewController(true); });
    setRightBarButton(done);
    if (displayActionButton) {
        auto *action = new QPushButton(QStringLiteral("保存"));
        action->setObjectName(QStringLiteral("photoBrowserAction"));
        action->setFlat(true);
        action->setStyleSheet(QStringLiteral("color: white;"));
        connect(action, &QPushButton::clicked, this, [this] {
            auto *sheet =
                new ActionSheet(QString(), QStringLiteral("取消"), QString(), {QStringLiteral("保存图片")},
                                [this, hold = keepAlive()](ActionSheet *, int index) {
                                    // Only index 0, the one listed button, saves.
                                    if (index == 0)
                                        saveCurrentPhoto();
                                });
            sheet->showInWindow();
        });
        setLeftBarButton(action);
    }
    reloadData();
}

void PhotoBrowserController::setCurrentPhotoIndex(int index)
{
    // Negative indices become 0; the upper end is clamped only in reloadData.
    m_index = qMax(0, index);
    if (isViewLoaded())
        showPhoto();
}

void PhotoBrowserController::reloadData()
{
    // A missing delegate or a negative count gives 0 photos.
    m_count = m_delegate ? qMax(0, m_delegate->numberOfPhotosInPhotoBrowser(this)) : 0;
    // For example, index 5 with 3 photos becomes 2, and with 0 photos it becomes 0.
    if (m_index >= m_count)
        m_index = qMax(0, m_count - 1);
    if (isViewLoaded())
        showPhoto();
}

void PhotoBrowserController::showNextPhoto()
{
    if (m_index + 1 < m_count)
        setCurrentPhotoIndex(m_index + 1);
}

void PhotoBrowserController::showPreviousPhoto()
{
    if (m_index > 0)
        setCurrentPhotoIndex(m_index - 1);
}

QImage PhotoBrowserController::currentImage() const
{
    return m_imageView ? m_imageView->image() : QImage();
}

bool PhotoBrowserController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layOut();
    return ViewController::eventFilter(watched, event);
}

void PhotoBrowserController::layOut()
{
    QWidget *v = view();
    // Falls back to 320×504 while the view has no size yet.
    const int w = v->width() > 0 ? v->width() : 320;
    const int h = v->height() > 0 ? v->height() : 504;
    // The bottom 30 px hold the counter row, and the 44 px arrows sit over its two ends.
    m_imageView->setGeometry(0, 0, w, h - 30);
    m_counter->setGeometry(0, h - 30, w, 30);
    if (m_previous)
        m_previous->setGeometry(0, h - 30, 44, 30);
    if (m_next)
        m_next->setGeometry(w - 44, h - 30, 44, 30);
}

void PhotoBrowserController::showPhoto()
{
    layOut();
    // Index 0 of 5 shows "1 / 5"; with no photos the counter and title are empty.
    m_counter->setText(m_count > 0 ? QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_count) : QString());
    setTitle(m_counter->text());
    const std::optional<Photo> photo =
        m_delegate && m_count > 0 ? m_delegate->photoAtIndex(this, m_index) : std::nullopt;
    if (!photo) {
        m_imageView->setImage(QImage());
    } else if (!photo->image.isNull()) {
        m_imageView->setImage(photo->image);
    } else {
        // Clearing first keeps the previous photo from showing while the URL loads.
        m_imageView->setImage(QImage());
        m_imageView->setImageWithURL(photo->url.toString());
    }
    if (m_previous)
        m_previous->setEnabled(m_index > 0);
    if (m_next)
        m_next->setEnabled(m_index + 1 < m_count);
}

void PhotoBrowserController::saveCurrentPhoto()
{
    const QImage image = currentImage();
    // With nothing shown, it returns quietly, without a toast.
    if (image.isNull())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Stays Other when JPEG encoding fails, because writeNewFile is then never called.
    DiskProblem problem = DiskProblem::Other;
    if (image.save(&buffer, "JPEG", 90)) {
        // The member's pictures folder is not the app's: another account may
        // be able to write it, so the file is made new there, never opened
        // through whatever stands at its name.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QDir().mkpath(dir);
        const QString stem = QStringLiteral("korvel-%1").arg(Clock::currentMSecsSinceEpoch());
        // A non-empty path means the file was written; an empty one falls through to the log and
        // toast.
        if (!PrivateFiles::writeNewFile(dir, stem, QStringLiteral(".jpg"), bytes, &problem).isEmpty())
            return;
    }
    Log::line(
        lcPlatform(),
        QStringLiteral("photo browser: the picture could not be saved (%1)").arg(diskProblemName(problem)));
    Toast::show(QStringLiteral("图片无法保存：%1").arg(diskProblemWords(problem)),
                {QStringLiteral("photoBrowserToast")}, 130, 1000);
}

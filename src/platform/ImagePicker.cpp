/*
 * Presents a picture or movie picker and delivers at most one answer per present through the
 * callbacks. present clears m_answered, then either hands the picker to an installed provider or
 * opens a non-blocking file dialog. The dialog's selection or rejection ends in finishWithImage,
 * finishWithMovie or cancel. Each of these sets m_answered and ignores any later call. Camera
 * availability comes from a test override or from asking the kernel about its video devices, and
 * readPicture checks a file's dimensions before decoding it.
 */
#include "ImagePicker.h"

#include "Window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// One provider shared by every picker; an empty function means the real dialogs are used.
ImagePicker::Provider &provider()
{
    static ImagePicker::Provider p;
    return p;
}
// -1 means no override; setCameraAvailable stores 1 or 0, which isSourceTypeAvailable then prefers
// over the hardware.
int &cameraOverride()
{
    static int v = -1;
    return v;
}
// A camera is a video device that captures. Asked of the kernel directly: the
// multimedia framework would cost every start of the app its libraries (a
// fifth of the loader's work) for this one question.
bool hasCaptureDevice()
{
    // QDir::System is needed because device nodes are not ordinary files and would otherwise not
    // be listed.
    const QStringList nodes =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    for (const QString &node : nodes) {
        // Opened non-blocking; a node that cannot be opened is skipped rather than failing the
        // whole search.
        const int fd =
            ::open(QFile::encodeName(QStringLiteral("/dev/") + node).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue;
        v4l2_capability caps{};
        // When the driver sets V4L2_CAP_DEVICE_CAPS, device_caps describes this node alone, so
        // that field is tested instead of the whole device's capabilities; single- and
        // multi-planar capture both count.
        const bool capture =
            ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0 &&
            ((caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities) &
                (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
        ::close(fd);
        if (capture)
            return true;
    }
    return false;
}
} // namespace

ImagePicker::ImagePicker(QObject *parent) : QObject(parent) {}

bool ImagePicker::isSourceTypeAvailable(SourceType type)
{
    if (type != SourceType::Camera)
        return true;
    if (cameraOverride() >= 0)
        return cameraOverride() == 1;
    return hasCaptureDevice();
}

void ImagePicker::setCameraAvailable(bool available)
{
    cameraOverride() = available ? 1 : 0;
}

void ImagePicker::setProvider(Provider p)
{
    provider() = std::move(p);
}

void ImagePicker::present()
{
    m_answered = false;
    if (provider()) {
        provider()(this);
        return;
    }
    // Compared with ==, so only exactly Movie gets the movie dialog; Image|Movie (3) gets the
    // picture dialog.
    if (m_mediaTypes == Movie) {
        presentMovieDialog();
        return;
    }
    auto *dialog = new QFileDialog(&Window::shared(), QStringLiteral("选择照片"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setObjectName("imagePickerDialog");
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog deletes itself when closed; the connections use this picker as context, so they
    // lapse if the picker is gone first.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &file) {
        const QImage image = readPicture(file);
        // A chosen file that cannot be decoded ends the same way as a rejected dialog.
        if (image.isNull())
            cancel();
        else
            finishWithImage(image);
    });
    connect(dialog, &QFileDialog::rejected, this, [this] { cancel(); });
    dialog->open();
}

QImage ImagePicker::readPicture(const QString &file, QString *error)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    // Absurd sizes are refused before anything is decoded.
    const QSize size = reader.size();
    // size() reads only the header, so a file whose size cannot be read is refused without
    // decoding it.
    if (!size.isValid()) {
        if (error)
            *error = QStringLiteral("%1 is not a picture").arg(file);
        return QImage();
    }
    // Multiplied in 64 bits so huge sides cannot overflow int: 8000×8000 is 64,000,000 pixels,
    // above the 60,000,000 limit, and is refused.
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) {
        if (error)
            *error =
                QStringLiteral("%1 is too large (%2 × %3)").arg(file).arg(size.width()).arg(size.height());
        return QImage();
    }
    const QImage image = reader.read();
    if (image.isNull() && error)
        *error = QStringLiteral("%1 cannot be read: %2").arg(file, reader.errorString());
    return image;
}

void ImagePicker::finishWithImage(const QImage &image)
{
    // Guards every path that answers, so a provider or dialog answering twice reaches the
    // callbacks only once.
    if (m_answered)
        return;
    m_answered = true;
    if (didFinishPickingImage)
        didFinishPickingImage(this, image);
}

void ImagePicker::cancel()
{
    if (m_answered)
        return;
    m_answered = true;
    if (didCancel)
        didCancel(this);
}

void ImagePicker::presentMovieDialog()
{
    auto *dialog = new QFileDialog(&Window::shared(), QStringLiteral("选择视频"),
                                   QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
                                   QStringLiteral("视频 (*.mp4 *.mov *.m4v)"));
    dialog->setObjectName("moviePickerDialog");
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &file) { finishWithMovie(file); });
    connect(dialog, &QFileDialog::rejected, this, [this] { cancel(); });
    dialog->open();
}

void ImagePicker::finishWithMovie(const QString &file)
{
    if (m_answered)
        return;
    m_answered = true;
    if (didFinishPickingMovie)
        didFinishPickingMovie(this, file);
}

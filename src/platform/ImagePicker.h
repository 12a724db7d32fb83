#pragma once

#include <QImage>
#include <QObject>
#include <functional>

class QWidget;

// Picks one picture: the photo album is a file dialog on the desktop; this
// machine has no camera. The dialog never blocks. Tests install a provider that
// answers in place of the dialog.
class ImagePicker : public QObject
{
    Q_OBJECT
public:
    enum class SourceType
    {
        PhotoLibrary,
        Camera,
        SavedPhotosAlbum
    };

    explicit ImagePicker(QObject *parent = nullptr);

    static bool isSourceTypeAvailable(SourceType type);
    // For tests: pretend a camera exists (or not).
    static void setCameraAvailable(bool available);

    void setSourceType(SourceType type) { m_sourceType = type; }
    SourceType sourceType() const { return m_sourceType; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }

    std::function<void(ImagePicker *, const QImage &)> didFinishPickingImage;
    std::function<void(ImagePicker *)> didCancel;

    // What the picker offers: pictures (the default) or movies. A picked movie
    // arrives as the path of its file.
    enum MediaType
    {
        Image = 1,
        Movie = 2
    };
    void setMediaTypes(int types) { m_mediaTypes = types; }
    int mediaTypes() const { return m_mediaTypes; }
    std::function<void(ImagePicker *, const QString &file)> didFinishPickingMovie;
    void finishWithMovie(const QString &file);

    // Shows the picker; the answer arrives later through the callbacks.
    void present();
    void finishWithImage(const QImage &image);
    void cancel();

    using Provider = std::function<void(ImagePicker *)>;
    static void setProvider(Provider provider);

    // A picture file as the album hands it over (turned upright); a null image
    // when the file is no picture or is absurdly large, with the reason in *error.
    static QImage readPicture(const QString &file, QString *error = nullptr);
    static constexpr qint64 kMaxPicturePixels = 60'000'000;

private:
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_answered = false;
    int m_mediaTypes = Image;
    void presentMovieDialog();
};

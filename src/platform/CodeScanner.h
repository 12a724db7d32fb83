#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

// Reads codes as the phone's camera reader does: a scanner screen starts a
// session and hears every code read (on the main thread) until it stops it.
// Codes reach the running session from the camera (CameraCapture hands its
// frames to readPicture()), from a picture file the member picks, or through
// deliver(): the driver's "scan" hands over a text or a picture.
//
// A session reads QR codes only, or, like a general barcode reader, every
// kind the library knows except Interleaved 2 of 5 (whose short symbols are
// easily misread in other printing).
class CodeScanner : public QObject
{
    Q_OBJECT
public:
    // Pictures larger than this are not searched for codes.
    static constexpr qint64 kMaxPicturePixels = 40'000'000;

    enum class Symbologies
    {
        QrCodeOnly,
        AllButInterleaved2of5,
    };

    explicit CodeScanner(QObject *parent = nullptr);
    ~CodeScanner() override;

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }
    Symbologies symbologies() const { return m_symbologies; }
    void setSymbologies(Symbologies symbologies) { m_symbologies = symbologies; }
    // Reads one picture with this session's symbologies; a running session
    // hears the first code found. The codes found, in order.
    QStringList readPicture(const QImage &image);

    // The session the camera feeds: the one started last that still runs.
    static CodeScanner *running();
    // A code the camera read. False when no session runs.
    static bool deliver(const QString &text);
    // The codes of those kinds in a picture, in the order found; empty when there is none.
    static QStringList codesIn(const QImage &image, Symbologies symbologies = Symbologies::QrCodeOnly);

Q_SIGNALS:
    void codeRead(const QString &text);

private:
    bool m_running = false;
    Symbologies m_symbologies = Symbologies::QrCodeOnly;
};

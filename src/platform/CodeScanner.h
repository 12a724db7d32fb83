#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

// Reads QR codes as the phone's camera reader does: a scanner screen starts a
// session and hears every code read (on the main thread) until it stops it.
// This machine has no live camera reader yet, so codes reach the running
// session through deliver(): the driver's "scan" hands over a text, or the
// codes found in a picture by codesIn().
class CodeScanner : public QObject
{
    Q_OBJECT
public:
    // Pictures larger than this are not searched for codes.
    static constexpr qint64 kMaxPicturePixels = 40'000'000;

    explicit CodeScanner(QObject *parent = nullptr);
    ~CodeScanner() override;

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }

    // The session the camera feeds: the one started last that still runs.
    static CodeScanner *running();
    // A code the camera read. False when no session runs.
    static bool deliver(const QString &text);
    // The QR codes in a picture, in the order found; empty when there is none.
    static QStringList codesIn(const QImage &image);

Q_SIGNALS:
    void codeRead(const QString &text);

private:
    bool m_running = false;
};

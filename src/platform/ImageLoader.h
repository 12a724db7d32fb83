#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches network pictures for every screen: one shared download per address,
// answers kept in a disk cache across runs (one that gives way to the member's
// data) and the decoded pictures in a small memory cache. Only http and https addresses are fetched; anything
// else is refused without touching the network. Results arrive on the main thread.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    // Receives the decoded picture, or a null image when the address was refused,
    // the download failed or the body was not a picture.
    using Done = std::function<void(const QImage &image)>;

    static ImageLoader &shared();

    static bool isFetchable(const QUrl &url);
    // A picture address as the back end writes it (spaces, Chinese) made into a URL.
    static QUrl urlFromString(const QString &address);

    // When a context is given, done is dropped if the context has gone meanwhile.
    void load(const QUrl &url, QObject *context, Done done);
    // The decoded picture when it is already in memory.
    QImage cachedImage(const QUrl &url) const;
    void clearMemoryCache();
    // The bytes of decoded pictures kept in memory now.
    qint64 memoryBytes() const { return m_memory.totalCost(); }
    // Addresses being fetched now, whose pictures have yet to reach their views.
    int loadsInFlight() const { return int(m_waiting.size()); }

    // Pictures bigger than this are refused before decoding, and never kept.
    static constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
    // The answers kept on disk, across runs, in this folder and up to this
    // size: less on a disk that has less room (DiskRoom), and only pictures.
    static QString diskCacheFolder();
    static constexpr qint64 kDiskBudgetBytes = 64 * 1024 * 1024;
    // Decoded pictures kept in memory, counted by their pixels' bytes: a few
    // screens of a feed's photos, however far a member scrolls. The oldest
    // go first; a view showing one keeps its own copy while it shows it.
    static constexpr qint64 kMemoryBudgetBytes = 48 * 1024 * 1024;

private:
    ImageLoader();
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Done done;
    };
    void finished(QNetworkReply *reply, const QString &key);
    void deliver(const QString &key, const QImage &image);

    QPointer<QNetworkAccessManager> m_manager;
    QHash<QString, QList<Waiter>> m_waiting;
    QCache<QString, QImage> m_memory;
};

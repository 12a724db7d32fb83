#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// Named notifications with at most one object. Observers are tied to a context
// object and vanish with it; posting calls the live observers synchronously in
// the order they registered.
class NotificationCenter
{
public:
    using Handler = std::function<void(const QVariant &object)>;

    static NotificationCenter &defaultCenter();

    void addObserver(QObject *context, const QString &name, Handler handler);
    void removeObserver(QObject *context);
    void removeObserver(QObject *context, const QString &name);
    void post(const QString &name, const QVariant &object = QVariant());
    int observerCount(const QString &name) const;

    // Hears every post before the observers do (the driver lists what was posted).
    using Spy = std::function<void(const QString &name, const QVariant &object)>;
    void setSpy(Spy spy) { m_spy = std::move(spy); }

    // A QObject travels as the notification's object through these two.
    template <typename T> static QVariant wrap(T *object) { return QVariant::fromValue<QObject *>(object); }
    template <typename T> static T *unwrap(const QVariant &v)
    {
        return qobject_cast<T *>(v.value<QObject *>());
    }

private:
    struct Entry
    {
        int id;
        QPointer<QObject> context;
        QString name;
        Handler handler;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
    Spy m_spy;
    void prune();
};

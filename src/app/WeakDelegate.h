#pragma once

#include <QObject>
#include <QPointer>

// A delegate that the view does not own. When the delegate is a QObject (a
// screen, usually) the pointer empties itself once that object is gone, so a
// late callback — an alert closing after its screen was popped — reaches nothing
// instead of freed memory.
template <typename T> class WeakDelegate
{
public:
    WeakDelegate() = default;
    WeakDelegate(T *delegate) { set(delegate); }
    WeakDelegate &operator=(T *delegate)
    {
        set(delegate);
        return *this;
    }

    void set(T *delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        m_tracked = !m_object.isNull();
    }
    T *get() const { return (m_tracked && m_object.isNull()) ? nullptr : m_delegate; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};

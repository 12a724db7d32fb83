#pragma once

#include "FacialViewDelegate.h"
#include "app/WeakDelegate.h"

#include <QStringList>
#include <QWidget>

class QAbstractButton;

// The grid of face keys: eight columns, five rows, the faces in table order,
// the send key and the delete key at the end of the last row.
class FacialView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDeleteTag = 10000;

    explicit FacialView(const QRect &frame, QWidget *parent = nullptr);

    QStringList faces() const { return m_faces; }
    void setDelegate(FacialViewDelegate *delegate) { m_delegate = delegate; }

    // Lays out the keys from the view's own frame; the arguments change nothing.
    void loadFacialView(int page, const QSize &size);
    void selected(QAbstractButton *key);
    void sendAction();

private:
    QStringList m_faces;
    WeakDelegate<FacialViewDelegate> m_delegate;
};

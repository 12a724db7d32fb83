#pragma once

#include <QColor>
#include <QPoint>
#include <QScrollArea>
#include <QSize>

// A scrolling area whose children sit at absolute frames on a content plane.
// The plane is at least as large as the visible area, and as large as
// contentSize when that is larger; children outside it are still shown
// where the visible area reaches them.
class ScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    // The plane that holds the scrolled children.
    QWidget *contentWidget() const { return m_content; }
    void addSubview(QWidget *child);

    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize &size);
    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset);
    void setShowsVerticalScrollIndicator(bool shows);
    void setShowsHorizontalScrollIndicator(bool shows);
    void setBackgroundColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPlane();
    QWidget *m_content;
    QSize m_contentSize;
};

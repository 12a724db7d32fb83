#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// Told when a scratching touch ends.
class STScratchViewDelegate
{
public:
    virtual ~STScratchViewDelegate() = default;
    virtual void change() = 0;
};

// A transparent view that lays the picture of another view (the cover) over
// what lies beneath it and lets a finger rub that picture away, stroke by
// stroke, as the coating of a scratch card. A mask of one byte per pixel at
// the screen's scale says how much of the cover is gone (0 shown, 255 gone);
// each stroke is drawn into the mask and cut out of the shown picture at once,
// so no picture is rebuilt per stroke. Mouse and touch input both scratch.
class STScratchView : public QWidget
{
    Q_OBJECT
public:
    explicit STScratchView(QWidget *parent = nullptr);

    // The stroke width in pixels of the mask; set it before the cover.
    float sizeBrush() const { return m_sizeBrush; }
    void setSizeBrush(float size) { m_sizeBrush = size; }
    // Takes the cover's picture now; the view itself is not kept.
    void setHideView(QWidget *view);
    QWidget *hideView() const { return nullptr; }
    STScratchViewDelegate *delegate() const { return m_delegateGuard ? m_delegate : nullptr; }
    // The delegate is not owned; one that is a QObject is forgotten once destroyed.
    void setDelegate(STScratchViewDelegate *delegate);
    float percentAccomplishment() const { return m_percentAccomplishment; }
    void setPercentAccomplishment(float value) { m_percentAccomplishment = value; }

    // One stroke from a to b, in the view's points.
    void scratchTheViewFrom(QPointF a, QPointF b);
    // Both touch points back to the start.
    void initScratch();

    // The mask: width × height bytes at the screen's scale, one row after another.
    const QByteArray &mask() const { return m_mask; }
    QSize maskSize() const { return m_maskSize; }
    // The mask byte under a point of the view (0 where the cover still shows).
    int maskAt(QPointF point) const;
    const QImage &hideImage() const { return m_hideImage; }
    const QImage &scratchImage() const { return m_scratchImage; }

    // The finger's three moments, as the touch handlers follow them.
    void touchBegan(QPointF location);
    void touchMoved(QPointF location, QPointF previousLocation);
    void touchEnded(QPointF previousLocation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    float m_sizeBrush = 10;
    float m_percentAccomplishment = 0;
    STScratchViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_delegateIsObject = false;
    QImage m_hideImage;
    QByteArray m_mask;
    QSize m_maskSize;
    QImage m_scratchImage;
    QPointF m_previousTouchLocation;
    QPointF m_currentTouchLocation;
    QPointF m_finger;
    bool m_fingerDown = false;
};

/*
 * Declares a pop-up list widget and an optional delegate interface for it. A caller can hear of a
 * chosen row or a cancel in two ways: through a ZTPopViewDelegate pointer, or through the
 * selectIndex and cancle callbacks. Rows are held as a QVariantList together with the key name
 * that picks each row's text. segIndex is a free integer the widget stores for its owner.
 */
#pragma once

#include <QPointer>
#include <QRect>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QListWidget;
class ViewAnimation;
class ZTPopView;

// Both handlers default to doing nothing, so an implementer overrides only the events it cares
// about.
class ZTPopViewDelegate
{
public:
    virtual ~ZTPopViewDelegate() = default;
    virtual void popViewDidSelectRowAtIndex(ZTPopView *popView, int index)
    {
        Q_UNUSED(popView);
        Q_UNUSED(index);
    }
    virtual void popViewDidCancle(ZTPopView *popView) { Q_UNUSED(popView); }
};

// A pop-up list over a dimmed backdrop; the table slides open under the button
// that opened it. Rows are dictionaries shown by their value for keyName.
class ZTPopView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;

    explicit ZTPopView(const QRect &frame, QWidget *parent = nullptr);

    void addToView(QWidget *view);
    void setTableFrame(const QRect &frame);
    QRect tableFrame() const { return m_tableFrame; }
    QRect tableRect() const { return m_tableRect; }
    void setDataSourceAry(const QVariantList &rows, const QString &keyName);
    QVariantList dataSourceAry() const { return m_rows; }
    void showPopView();
    void hiddenPopView();
    void setCurrentSelectIndex(int row);
    int highLightIndex() const { return m_highLightIndex; }

    int segIndex() const { return m_segIndex; }
    void setSegIndex(int index) { m_segIndex = index; }
    void setDelegate(ZTPopViewDelegate *delegate) { m_delegate = delegate; }
    // These are plain std::function members: they stay empty until assigned, and calling an empty
    // one throws std::bad_function_call.
    std::function<void(int)> selectIndex;
    std::function<void()> cancle;

    QListWidget *showTableView() const { return m_table; }
    QWidget *backView() const { return m_backView; }
    double backdropAlpha() const { return m_backAlpha; }
    // The row text for a row dictionary (empty when the key is missing).
    QString rowText(int row) const;

    // Backdrop tap.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int row);
    void setBackAlpha(double alpha);
    void reload();

    QWidget *m_backView;
    QListWidget *m_table;
    QRect m_tableFrame;
    QRect m_tableRect;
    QVariantList m_rows;
    QString m_keyName;
    int m_highLightIndex = 0;
    int m_segIndex = 0;
    double m_backAlpha = 0.0;
    // Not owned: the implicit destructor leaves the delegate alive, so the delegate must outlive
    // its use here or be reset.
    ZTPopViewDelegate *m_delegate = nullptr;
    // QPointer turns null by itself once the ViewAnimation object is destroyed.
    QPointer<ViewAnimation> m_animation;
};

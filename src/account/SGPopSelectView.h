#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <limits>

class QListWidget;
class ViewAnimation;

// A small floating list that opens next to a button, reports the tapped row and
// closes itself. For the birthday lists it also records the tapped text.
class SGPopSelectView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;
    static constexpr int kNotFound = std::numeric_limits<int>::max();

    SGPopSelectView();

    void setSelections(const QStringList &selections);
    QStringList selections() const { return m_selections; }
    void setType(const QString &type) { m_type = type; }
    QString type() const { return m_type; }
    void setSelectedHandle(std::function<void(int)> handle) { m_selectedHandle = std::move(handle); }
    int selectedIndex() const { return m_selectedIndex; }

    void showFromView(QWidget *view, QPoint point, bool animated);
    void hide(bool animated);
    bool visible() const { return parentWidget() != nullptr; }

    // The frame the picker takes for n rows at a point of a superview of the given size.
    static QRect frameFor(const QStringList &selections, QPoint point, QSize superview);
    QListWidget *tableView() const { return m_table; }
    double opacity() const { return m_opacity; }
    double scale() const { return m_scale; }
    void tapRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();
    QStringList m_selections;
    QString m_type;
    std::function<void(int)> m_selectedHandle;
    int m_selectedIndex = kNotFound;
    QListWidget *m_table;
    double m_opacity = 1.0;
    double m_scale = 1.0;
    QPointer<ViewAnimation> m_animation;
};

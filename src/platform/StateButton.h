#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPushButton>

// A flat button whose title, title colour, image and background image are set
// per state (normal, selected), the selected state falling back to the normal
// one. Selection is set by the screen, never toggled by a tap.
class StateButton : public QPushButton
{
    Q_OBJECT
public:
    enum class State
    {
        Normal,
        Selected,
        // While the finger is down, where a value for it was set.
        Highlighted
    };

    explicit StateButton(QWidget *parent = nullptr);

    void setTitle(const QString &title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    void setTitleColor(const QColor &color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    void setImage(const QPixmap &image, State state = State::Normal);
    QPixmap image(State state = State::Normal) const;
    void setBackgroundImage(const QPixmap &image, State state = State::Normal);
    QPixmap backgroundImage(State state = State::Normal) const;
    // Background images grow by their middle from these caps (0, 0: scaled whole).
    void setBackgroundImageCaps(int leftCapWidth, int topCapHeight);
    // Invalid means clear.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    State currentState() const { return m_selected ? State::Selected : State::Normal; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The value shown now: the highlighted one while held, when there is one.
    template <typename T> T shown(const QHash<int, T> &values) const
    {
        if (isDown() && values.contains(int(State::Highlighted)))
            return values.value(int(State::Highlighted));
        return forState(values, currentState());
    }
    void showTitle();
    template <typename T> T forState(const QHash<int, T> &values, State state) const
    {
        if (values.contains(int(state)))
            return values.value(int(state));
        return values.value(int(State::Normal));
    }
    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QPixmap> m_images;
    QHash<int, QPixmap> m_backgrounds;
    QColor m_backgroundColor;
    int m_backgroundLeftCap = 0;
    int m_backgroundTopCap = 0;
    bool m_selected = false;
};

#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class Timer;

// The progress indicator: a small dark box over a view with an activity wheel,
// a custom picture or text only, a label and an optional detail label, on an
// optionally dimmed background. Delays (self-hiding) follow the app's Clock.
class ProgressHud : public QWidget
{
    Q_OBJECT
public:
    enum class Mode
    {
        Indeterminate,
        CustomView,
        Text
    };

    explicit ProgressHud(QWidget *view);
    ~ProgressHud() override;

    static ProgressHud *showHUDAddedTo(QWidget *view, bool animated);
    static bool hideHUDForView(QWidget *view, bool animated);
    static int hideAllHUDsForView(QWidget *view, bool animated);
    static QList<ProgressHud *> allHUDsForView(QWidget *view);
    // Every indicator that is currently shown, oldest first (tests read them).
    static QList<ProgressHud *> visibleHuds();

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelaySeconds);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_label; }
    void setLabelText(const QString &text);
    QString detailsLabelText() const { return m_details; }
    void setDetailsLabelText(const QString &text);
    void setCustomView(const QPixmap &picture);
    void setLabelFont(const QFont &font);
    QFont labelFont() const { return m_labelFont; }

    bool dimBackground() const { return m_dim; }
    void setDimBackground(bool dim);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    double xOffset() const { return m_xOffset; }
    void setXOffset(double offset);
    double yOffset() const { return m_yOffset; }
    void setYOffset(double offset);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    QSize minSize() const { return m_minSize; }
    void setMinSize(const QSize &size);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    // When false, touches go through to the views below.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

    bool isShown() const { return m_shown; }
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void done();
    Mode m_mode = Mode::Indeterminate;
    QString m_label;
    QString m_details;
    QPixmap m_custom;
    QFont m_labelFont;
    bool m_dim = false;
    double m_margin = 20.0;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    double m_opacity = 0.8;
    QSize m_minSize;
    bool m_removeOnHide = false;
    bool m_shown = false;
    int m_spin = 0;
    QPointer<Timer> m_spinTimer;
    QPointer<Timer> m_hideTimer;
};

#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// A modal alert over the window. It never blocks: the chosen button's index
// arrives through the callback (the cancel button is index 0 when there is one,
// the other buttons follow in order).
class AlertView : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(AlertView *alert, int buttonIndex)>;

    enum class Style
    {
        Default,
        PlainTextInput // one text field under the message
    };

    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles, Callback callback = {});
    ~AlertView() override;

    // Convenience: build and show in one call.
    static AlertView *show(const QString &title, const QString &message, const QString &cancelButtonTitle,
                           const QStringList &otherButtonTitles = {}, Callback callback = {});

    void show();
    void dismissWithClickedButtonIndex(int index);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // A new message for an alert that stands for a later event of the same kind.
    void setMessage(const QString &message);
    QStringList buttonTitles() const { return m_buttons; }
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    Style alertViewStyle() const { return m_style; }
    // Set before show(); the field is made with the style.
    void setAlertViewStyle(Style style);
    // The text field of the input style (index 0), else null. Still readable
    // inside the callback.
    QLineEdit *textFieldAtIndex(int index) const;

    // Alerts on screen, oldest first (tests and the driver read them).
    static QList<AlertView *> visibleAlerts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutBox();
    QString m_title;
    QString m_message;
    QStringList m_buttons;
    bool m_hasCancel = false;
    int m_tag = 0;
    Callback m_callback;
    QWidget *m_box = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    Style m_style = Style::Default;
    QLineEdit *m_textField = nullptr;
    QList<QPushButton *> m_buttonWidgets;
    bool m_done = false;
};

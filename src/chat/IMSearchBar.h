#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// A flat search bar: a white rounded field inset by 8 points on a coloured
// background, with a cancel button the owner shows while searching.
class IMSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit IMSearchBar(const QRect &frame, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setPlaceholder(const QString &placeholder);
    void setBackgroundColor(const QColor &color);
    void setShowsCancelButton(bool shows, bool animated);
    bool showsCancelButton() const;
    QLineEdit *textField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Ends editing in the field.
    void resignFirstResponder();
    // The list search's usual manners: the cancel button shows while editing,
    // the search key ends editing, and cancel clears the text, stops the running
    // search and hides itself.
    void useListSearchManners();

Q_SIGNALS:
    void textDidBeginEditing();
    void textDidChange(const QString &text);
    void searchButtonClicked();
    void cancelButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutField();
    QLineEdit *m_field;
    QPushButton *m_cancel;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A word a person composes through an input method (letters shown underlined
// in the field as a pre-edit, then the characters chosen committed) is never
// lost, and nothing acts on it half made. For every field of the app, with
// nothing for a screen to do:
//
// - a press on the app's window anywhere outside the field being composed in
//   (a button, a row, another field, the bare screen) commits the word first,
//   as a tap does on the phone; the control then acts on the committed text.
//   A press the window swallows (TransitionGuard) commits nothing, and a
//   field behind the front (under an alert) keeps its word for when it is in
//   front again;
// - so does the field losing its focus (a screen ending the editing, a
//   screen that goes);
// - committing asks the platform's input context first (ibus and fcitx commit
//   what their engine composes and reset it); where there is none (headless)
//   or it kept the word, the field is sent the word as it shows, as a context
//   sends it, and the context is reset so its engine forgets it;
// - the input method is told where the cursor is whenever the form the field
//   lies on moves (a drag or the wheel scrolling it): Qt tells it only when
//   the field itself moves, and the candidate window would open where the
//   field was before the form scrolled.
class Composition : public QObject
{
    Q_OBJECT
public:
    // Watches the app (Window does it once it is made; further calls do nothing).
    static void install();
    // The pre-edit the widget shows now: empty when nothing is being composed in it.
    static QString preedit(const QWidget *w);
    // Commits the word being composed, wherever it is; nothing when none is.
    static void commit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Composition();
    void pressAt(QPoint at);
    static void followCursor(QWidget *focus);

    // The field a word is being composed in, and the word as it shows there.
    QPointer<QWidget> m_widget;
    QString m_preedit;
    bool m_committing = false;
};

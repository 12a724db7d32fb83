#pragma once

#include <QObject>

class QLabel;

// One-line labels whose text is wider than their frame in this system's
// fonts: the label keeps its frame and draws its text smaller, down to three
// quarters of its size, as a phone's label that adjusts its font to fit its
// width does; a plain text still too long for that (a long title from the
// back end) ends in "…" as a phone's label truncates its tail. A text that
// wraps onto more lines than its frame is tall shows the lines that fit, the
// last ending in "…". No character is ever cut through. The label's own font
// is what it grows back to when a shorter text fits again; its text() stays
// the whole text.
//
// A text read character by character (a code a member copies or types)
// must show whole: a label set to keep its text whole is drawn as much
// smaller as it needs, and never ends in "…".
//
// The fit is made each time a label paints, so every label of the app is
// covered whichever way it was built and however its text changes later.
class LabelFit : public QObject
{
    Q_OBJECT
public:
    // The smallest share of its own font a label draws with.
    static constexpr qreal kMinimumScale = 0.75;

    // Watches the application's labels; once per run, further calls do nothing.
    static void install();
    // Fits the label now (the next paint would).
    static void fit(QLabel *label);
    // The label's text shows whole, however small that takes.
    static void keepWhole(QLabel *label);
    static bool keepsWhole(const QLabel *label);
    // The width the label's text needs in its own font (not the fitted one);
    // 0 for a label that wraps its words or shows a picture.
    static qreal naturalWidth(const QLabel *label);
    // The width the label's text needs in the font it draws with now.
    static qreal drawnWidth(const QLabel *label);
    // Whether the text as the label last drew it (whole, or ending in "…")
    // lies inside the label's width.
    static bool fits(const QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LabelFit();
    static bool paintElided(QLabel *label);
    static bool paintLines(QLabel *label, const QString &lines);
};

#pragma once

#include <QObject>
#include <QWidget>

class QLabel;

// How far a one-line label reaches on its line (see LabelFit::stopBefore).
struct LabelStop
{
    // No wider than this.
    qreal widest = QWIDGETSIZE_MAX;
    // No wider than its text needs in the label's own font, nor narrower
    // than `least`: what follows it on the line comes right after it.
    bool hug = false;
    qreal least = 0;
};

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

    using Stop = LabelStop;
    // A long name stops before what follows it: the label keeps where it
    // starts and reaches at most to `right` (in its parent's points, taken
    // down to a whole point), as `stop` says; a text too long for that is
    // drawn smaller or ends in "…" there. Returns the width the label takes
    // (its frame is that rounded out to whole points), so what follows a
    // label that hugs its text can be placed after it.
    static qreal stopBefore(QLabel *label, qreal right, const Stop &stop = {});
    // The same, `gap` points before the view that follows it.
    static qreal stopBefore(QLabel *label, const QWidget *next, qreal gap, const Stop &stop = {});
    // Where the label's text starts on its line, in its parent's points, as
    // the label aligns the text it draws now: what a long name before a
    // right-aligned text stops before.
    static qreal textLeft(const QLabel *label);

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

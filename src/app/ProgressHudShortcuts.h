#pragma once

#include <QString>

class ProgressHud;
class QWidget;

// One-call indicators on top of ProgressHud. A null view means the window.

// A picture from the indicator's own folder (":/ProgressHud/<icon>") with the
// text; goes away after a second.
ProgressHud *show(const QString &text, const QString &icon, QWidget *view);
ProgressHud *showError(const QString &text, QWidget *view);
ProgressHud *showSuccess(const QString &text, QWidget *view);
// A dimmed wheel with the text that stays until the caller hides it.
ProgressHud *showMessag(const QString &text, QWidget *view);
// A light wheel with the text that goes away after a second.
ProgressHud *showMessage(const QString &text, QWidget *view);

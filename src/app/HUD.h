#pragma once

#include <QString>

class ProgressHud;
class QWidget;
class ViewController;

// Indicators any screen can raise: one it keeps and hides itself, and text
// hints that go away by themselves after two seconds.

// The indicator the screen remembers; null until the first showHudInView().
ProgressHud *HUD(const ViewController *vc);
void setHUD(ViewController *vc, ProgressHud *hud);

// A new wheel indicator with the hint on the view, remembered in place of the
// previous one (which stays where it is).
void showHudInView(ViewController *vc, QWidget *view, const QString &hint);
// Hides the remembered indicator; it stays in its view, hidden.
void hideHud(ViewController *vc);

// A text-only hint near the bottom of the window that lets touches through and
// removes itself after 2 seconds.
void showHint(ViewController *vc, const QString &text);
void showHint(ViewController *vc, const QString &text, float yOffset);

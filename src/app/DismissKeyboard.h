#pragma once

class ViewController;

// Names of the notifications posted when the keyboard is about to show or hide.
extern const char *const kKeyboardWillShowNotification;
extern const char *const kKeyboardWillHideNotification;
// Posted when a software keyboard is about to move; the object is a map with
// "beginFrame" and "endFrame" (QRect, window points) and "duration" (seconds).
// A desktop's hardware keyboard never moves, so only tests post it.
extern const char *const kKeyboardWillChangeFrameNotification;

// While the keyboard is up, a tap anywhere on the screen ends editing.
void setupForDismissKeyboard(ViewController *vc);
void tapAnywhereToDismissKeyboard(ViewController *vc);

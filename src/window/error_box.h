#pragma once

#include <functional>

#include <QString>

class QWidget;

// The caption of every error box: the executable's name up to its first ".", every character
// after the first in lower case.
QString applicationTitle(const QString& executablePath);

// The message with a full stop added, unless it is empty or already ends in punctuation at or
// below ".".
QString errorBoxText(const QString& message);

// Shows `message` in the application-modal stop box centred on `window` (on the screen when it is
// null), or hands it to the replacement set below. The window is named rather than taken from the
// focus, since without a window manager no window of ours need be active.
void showErrorBox(QWidget* window, const QString& message);

// Lets tests see error boxes without a modal box blocking them; an empty function restores the real
// box. Returns the previous replacement.
using ErrorBoxReplacement = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxReplacement replaceErrorBox(ErrorBoxReplacement replacement);

// Runs `command`, showing any exception it throws in the error box over `window` instead of letting
// it reach the event loop. Returns whether the command ran without an error.
bool reportErrors(QWidget* window, const std::function<void()>& command);

#pragma once

#include <QMenuBar>

// The form's menu bar of commands. A command can run for long inside the event that chose it: a
// run goes on until "Stop". So the bar leaves its keyboard mode before a command chosen from the
// keyboard starts, not after it ends, and Alt during a run enters the mode again rather than
// leaving one that is still on; in that mode the chosen item is drawn as chosen. Assistive
// technology presses a command through AccessibleCommandItem.
class CommandMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit CommandMenuBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

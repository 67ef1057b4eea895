#include "window/command_menu_bar.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionMenuItem>

#include "window/accessibility/accessible_command_item.h"

CommandMenuBar::CommandMenuBar(QWidget* parent) : QMenuBar(parent) {
    QAccessible::installFactory(&AccessibleCommandItem::create);
}

void CommandMenuBar::keyPressEvent(QKeyEvent* event) {
    QAction* chosen = activeAction();
    const int key = event->key();
    const bool choosing = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!choosing || chosen == nullptr || chosen->menu<QMenu*>() != nullptr || !hasFocus()) {
        QMenuBar::keyPressEvent(event);
        return;
    }
    // Escape is the bar's own way out of keyboard mode; it gives the focus back to where it was.
    QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QMenuBar::keyPressEvent(&leave);
    event->accept();
    chosen->activate(QAction::Trigger);
}

void CommandMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // Styles such as Fusion fill a chosen item only while its menu is open, and these items open
    // none: in keyboard mode the chosen one is drawn as if it had.
    if (hasFocus() && option->state.testFlag(QStyle::State_Selected)) {
        option->state |= QStyle::State_Sunken;
    }
}
